/*
 * Encodes a surface as PNG into a byte vector through a custom SDL stream, then writes the vector
 * out with stdio. The file is opened only after the encoding has succeeded, so a failed encoding
 * leaves an existing file as it was. Messages for the first stage take their reason from SDL,
 * those for the second from errno.
 */
#include "platform/sdl/png_file.hpp"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <vector>

#include "platform/sdl/image_library.hpp"

namespace sky {

namespace {

// An SDL stream that only appends to a byte buffer.
SDL_RWops* open_buffer(std::vector<unsigned char>& bytes) {
    SDL_RWops* rw = SDL_AllocRW();
    if (!rw) return nullptr;
    rw->type = SDL_RWOPS_UNKNOWN;
    // Only the address is kept, so the vector must outlive the stream.
    rw->hidden.unknown.data1 = &bytes;
    rw->size = [](SDL_RWops* r) -> Sint64 {
        return static_cast<Sint64>(
            static_cast<std::vector<unsigned char>*>(r->hidden.unknown.data1)->size());
    };
    rw->seek = [](SDL_RWops* r, Sint64 offset, int whence) -> Sint64 {
        // PNG is written front to back: the only place to be is the end.
        const auto end = static_cast<Sint64>(
            static_cast<std::vector<unsigned char>*>(r->hidden.unknown.data1)->size());
        // The current position is the end, so RW_SEEK_CUR and RW_SEEK_END are worked out alike.
        const Sint64 to = whence == RW_SEEK_SET ? offset : end + offset;
        if (to != end) return SDL_SetError("a screenshot is written in one go");
        return end;
    };
    rw->read = [](SDL_RWops*, void*, size_t, size_t) -> size_t { return 0; };
    rw->write = [](SDL_RWops* r, const void* p, size_t size, size_t n) -> size_t {
        auto& out = *static_cast<std::vector<unsigned char>*>(r->hidden.unknown.data1);
        const auto* b = static_cast<const unsigned char*>(p);
        out.insert(out.end(), b, b + size * n);
        // SDL expects the number of items written, not of bytes.
        return n;
    };
    rw->close = [](SDL_RWops* r) -> int {
        SDL_FreeRW(r);
        return 0;
    };
    return rw;
}

} // namespace

bool save_png_file(SDL_Surface* surface, const std::filesystem::path& file, std::string& error) {
    std::vector<unsigned char> bytes;
    SDL_RWops* rw = open_buffer(bytes);
    const image_api* images = image_library();
    // The 1 asks save_png to close the stream, so it is closed here only when there is no save_png
    // to call.
    if (!images || !rw || images->save_png(surface, rw, 1) != 0) {
        if (!images && rw) SDL_RWclose(rw);
        error = "cannot make the screenshot " + file.string() + ": " + SDL_GetError();
        return false;
    }
    std::FILE* f = std::fopen(file.c_str(), "wb");
    // EIO stands in when errno is 0, since a why of 0 means success below.
    int why = f ? 0 : (errno ? errno : EIO);
    if (f) {
        if (std::fwrite(bytes.data(), 1, bytes.size(), f) != bytes.size() || std::fflush(f) != 0)
            why = errno ? errno : EIO;
        // A full disk can show only here, when the last bytes go out.
        if (std::fclose(f) != 0 && why == 0) why = errno ? errno : EIO;
    }
    if (why != 0) {
        error = "cannot write the screenshot " + file.string() + ": " + std::strerror(why);
        return false;
    }
    return true;
}

} // namespace sky
