#pragma once
// lib93TKRES: the face bitmaps of every skinned window, looked up by numeric
// resource id. The program loads the library by name at start-up
// (dlopen("lib93TKRES.so")) and resolves the one function below.

#include <stddef.h>

#ifdef __cplusplus
extern "C" {
#endif

// Name of the lookup function, for dlsym().
#define ZD30RES_BITMAP_SYMBOL "zd30res_bitmap"

// Looks up the face bitmap `id` (the resource ids of the windows' faces, for
// example 101 for the variant-1 main window's normal face, 138 for the scroll
// bar skin). On success stores in *png the start of the bitmap's PNG bytes
// and in *size their count, and returns true; the bytes are constant and stay
// valid while the library is loaded. For an unknown id, or when png or size
// is null, returns false and leaves *png and *size untouched.
bool zd30res_bitmap(int id, const unsigned char** png, size_t* size);

// Pointer type of zd30res_bitmap, for the result of dlsym().
typedef bool (*zd30res_bitmap_fn)(int id, const unsigned char** png, size_t* size);

#ifdef __cplusplus
}
#endif
