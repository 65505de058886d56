#pragma once
// Saving a surface as a PNG file, with every write checked: SDL_image's own
// file writer forgets an error on close (a full disk yields a cut file and
// success), so the image is encoded in memory and written here.
#include <filesystem>
#include <string>

#include <SDL.h>

namespace sky {

// False, with a message naming the file, when it could not be written whole.
bool save_png_file(SDL_Surface* surface, const std::filesystem::path& file, std::string& error);

} // namespace sky
