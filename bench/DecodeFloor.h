#pragma once

#include <cstddef>

namespace kelvaro::bench {

// One bare simdjson on-demand pass over a text followed by simdjson's padding, touching every value
// (keys and strings unescaped, numbers parsed) and building nothing; false when the text is refused.
// The parser is kept between passes.
bool floorPass(const char* data, size_t size, size_t& sink);

// The implementation the floor's on-demand front end was compiled for.
const char* floorFrontEnd();

} // namespace kelvaro::bench
