#pragma once
// lib93TKRES: the face bitmaps of every skinned window, looked up by numeric
// resource id, each drawn at two resolutions. The program loads the library
// by name at start-up (dlopen("lib93TKRES.so")) and resolves the one
// function below.

#include <stddef.h>

#ifdef __cplusplus
extern "C" {
#endif

// Name of the lookup function, for dlsym().
#define ZD30RES_FACE_SYMBOL "zd30res_face"

// Looks up the face bitmap `id` (the resource ids of the windows' faces, for
// example 101 for the variant-1 main window's normal face, 138 for the scroll
// bar skin) drawn at `resolution` pixels per design pixel: 1 (the design
// size) or 2. On success stores in *data the start of the face's bytes (the
// form of res/face_format.h) and in *size their count, and returns true; the
// bytes are constant and stay valid while the library is loaded. For an
// unknown id or resolution, or when data or size is null, returns false and
// leaves *data and *size untouched.
bool zd30res_face(int id, int resolution, const unsigned char** data, size_t* size);

// Pointer type of zd30res_face, for the result of dlsym().
typedef bool (*zd30res_face_fn)(int id, int resolution, const unsigned char** data, size_t* size);

#ifdef __cplusplus
}
#endif
