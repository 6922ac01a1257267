// The lookup over the packaged faces: the generator's faces are embedded as
// one blob, and its index gives each face's offset and size in the blob.

#include "res/zd30res.h"

#include <cstddef>

// The blob is pulled in by the assembler so that the build need not turn
// megabytes of faces into C++ source. ZD30RES_BLOB is its absolute path as a
// string literal.
__asm__(
    ".section .rodata.zd30res,\"a\",@progbits\n"
    ".balign 16\n"
    ".hidden zd30res_blob\n"
    ".type zd30res_blob, @object\n"
    "zd30res_blob:\n"
    ".incbin \"" ZD30RES_BLOB
    "\"\n"
    ".byte 0\n"
    ".previous\n");

extern "C" const unsigned char zd30res_blob[];

namespace {

struct FaceEntry {
    int id;
    int resolution;
    size_t offset;
    size_t size;
};

constexpr FaceEntry kFaces[] = {
#include "faces_index.inc"
};

}  // namespace

extern "C" __attribute__((visibility("default"))) bool zd30res_face(int id, int resolution,
                                                                    const unsigned char** data,
                                                                    size_t* size) {
    if (data == nullptr || size == nullptr) return false;
    for (const FaceEntry& face : kFaces) {
        if (face.id == id && face.resolution == resolution) {
            *data = zd30res_blob + face.offset;
            *size = face.size;
            return true;
        }
    }
    return false;
}
