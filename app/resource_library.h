#pragma once
// The face library lib93TKRES.so, loaded by name at start-up from the
// program's own installed tree or, in a build tree, from the folder of the
// running program; and its one lookup of a face bitmap by id.
// Plain C++.

#include <cstddef>
#include <memory>
#include <string>

namespace zd30::app {

inline constexpr const char* kResourceLibraryName = "lib93TKRES.so";

// Folder of the running executable (from /proc/self/exe), with a trailing
// slash; empty when it cannot be read.
std::string executable_folder();

// Where the face library of a program in `program_folder` (with a trailing
// slash) is: in the private library folder `private_libdir` (relative to
// the program folder) of an installed tree, else next to the program as in
// a build tree. When neither holds it, the installed-tree path, so that the
// error names where an installed program looks.
std::string face_library_path(const std::string& program_folder, const std::string& private_libdir);

class ResourceLibrary {
public:
    // Loads the library at `path` and resolves its lookup. On failure returns
    // null and puts a message naming what is missing into `error`.
    static std::unique_ptr<ResourceLibrary> open(const std::string& path, std::string& error);

    // Unloads the library: every pointer handed out becomes invalid.
    ~ResourceLibrary();
    ResourceLibrary(const ResourceLibrary&) = delete;
    ResourceLibrary& operator=(const ResourceLibrary&) = delete;

    // The bytes of bitmap `id` at `resolution` (res/face_format.h); false
    // when the library has no such face.
    bool bitmap(int id, int resolution, const unsigned char*& data, std::size_t& size) const;

    // Lets the system drop from memory the pages that lie wholly inside the
    // `size` bitmap bytes at `data`: they are read-only pages of the library
    // file, read again from it when next touched.
    void release_pages(const unsigned char* data, std::size_t size) const;

    const std::string& path() const { return path_; }

private:
    using Lookup = bool (*)(int, int, const unsigned char**, std::size_t*);
    ResourceLibrary(void* handle, Lookup lookup, std::string path);

    void* handle_;
    Lookup lookup_;
    std::string path_;
};

}  // namespace zd30::app
