/*
 * Finds and loads the face library with dlopen, then serves bitmaps through its one exported
 * lookup function. ResourceLibrary owns the handle. The pointers that bitmap hands out point into
 * the mapped library and live only until the object is destroyed. release_pages lets the kernel
 * drop those pages between uses.
 */
#include "app/resource_library.h"

#include <dlfcn.h>
#include <sys/mman.h>
#include <unistd.h>

#include <climits>
#include <cstdint>

#include "res/zd30res.h"

namespace zd30::app {

std::string executable_folder() {
    char buffer[PATH_MAX];
    // readlink writes no terminating null, so one byte is kept spare and the returned length
    // builds the string.
    const ssize_t length = readlink("/proc/self/exe", buffer, sizeof buffer - 1);
    if (length <= 0) return {};
    const std::string path(buffer, static_cast<std::size_t>(length));
    const auto slash = path.rfind('/');
    // The result keeps the slash, so callers can append file names directly.
    return slash == std::string::npos ? std::string() : path.substr(0, slash + 1);
}

std::string face_library_path(const std::string& program_folder,
                              const std::string& private_libdir) {
    const std::string installed = program_folder + private_libdir + "/" + kResourceLibraryName;
    const std::string beside = program_folder + kResourceLibraryName;
    // The installed location wins when both exist.
    if (access(installed.c_str(), F_OK) == 0) return installed;
    if (access(beside.c_str(), F_OK) == 0) return beside;
    return installed;
}

std::unique_ptr<ResourceLibrary> ResourceLibrary::open(const std::string& path,
                                                       std::string& error) {
    // RTLD_NOW resolves every symbol here, so a library with unresolved symbols fails at open
    // rather than at the first lookup.
    void* handle = dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL);
    if (!handle) {
        const char* why = dlerror();
        error = "Cannot load the face library " + path + (why ? std::string(": ") + why : "");
        return nullptr;
    }
    auto lookup = reinterpret_cast<Lookup>(dlsym(handle, ZD30RES_FACE_SYMBOL));
    if (!lookup) {
        // The handle is closed before returning, so a failed open keeps nothing loaded.
        dlclose(handle);
        error = "The face library " + path + " has no " + ZD30RES_FACE_SYMBOL + " lookup";
        return nullptr;
    }
    // The constructor is private, which is why this uses new rather than make_unique.
    return std::unique_ptr<ResourceLibrary>(new ResourceLibrary(handle, lookup, path));
}

ResourceLibrary::ResourceLibrary(void* handle, Lookup lookup, std::string path)
    : handle_(handle), lookup_(lookup), path_(std::move(path)) {}

ResourceLibrary::~ResourceLibrary() { dlclose(handle_); }

bool ResourceLibrary::bitmap(int id, int resolution, const unsigned char*& data,
                             std::size_t& size) const {
    return lookup_(id, resolution, &data, &size);
}

void ResourceLibrary::release_pages(const unsigned char* data, std::size_t size) const {
    const auto page = static_cast<std::uintptr_t>(sysconf(_SC_PAGESIZE));
    // begin rounds up and end rounds down to page boundaries. For example, with 4096-byte pages,
    // data at 0x1100 and size 0x3000 give the range 0x2000 to 0x4000, which is two pages.
    const auto begin = (reinterpret_cast<std::uintptr_t>(data) + page - 1) / page * page;
    const auto end = (reinterpret_cast<std::uintptr_t>(data) + size) / page * page;
    // Partial pages at either end are left untouched, because they may hold bytes outside this
    // bitmap.
    if (end > begin) madvise(reinterpret_cast<void*>(begin), end - begin, MADV_DONTNEED);
}

}  // namespace zd30::app
