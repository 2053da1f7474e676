// The decode floor, in a file of its own: it may be compiled for the building machine's best SIMD
// level, so that the floor is the most simdjson does here, not what the portable build does.
#include "DecodeFloor.h"

#include <simdjson.h>

namespace kelvaro::bench {

namespace {

namespace od = simdjson::ondemand;

template <class Src>
bool touch(Src& s, size_t& sink) {
    od::json_type t;
    if (s.type().get(t)) return false;
    switch (t) {
    case od::json_type::object: {
        od::object obj;
        if (s.get_object().get(obj)) return false;
        for (auto fr : obj) {
            od::field f;
            if (std::move(fr).get(f)) return false;
            std::string_view key;
            if (f.unescaped_key().get(key)) return false;
            sink += key.size();
            if (!touch(f.value(), sink)) return false;
        }
        return true;
    }
    case od::json_type::array: {
        od::array arr;
        if (s.get_array().get(arr)) return false;
        for (auto er : arr) {
            od::value v;
            if (std::move(er).get(v) || !touch(v, sink)) return false;
        }
        return true;
    }
    case od::json_type::number: {
        double d;
        if (s.get_double().get(d)) return false;
        sink += size_t(d != 0);
        return true;
    }
    case od::json_type::string: {
        std::string_view sv;
        if (s.get_string().get(sv)) return false;
        sink += sv.size();
        return true;
    }
    case od::json_type::boolean: {
        bool b;
        if (s.get_bool().get(b)) return false;
        sink += b;
        return true;
    }
    case od::json_type::null: {
        bool n;
        return !s.is_null().get(n) && n;
    }
    }
    return false;
}

} // namespace

bool floorPass(const char* data, size_t size, size_t& sink) {
    static od::parser parser;
    od::document doc;
    return !parser.iterate(simdjson::padded_string_view(data, size, size + simdjson::SIMDJSON_PADDING)).get(doc) &&
           touch(doc, sink);
}

const char* floorFrontEnd() { return SIMDJSON_STRINGIFY(SIMDJSON_BUILTIN_IMPLEMENTATION); }

} // namespace kelvaro::bench
