// JSON documents (nlohmann-json) that go away without allocating: the
// library's destructor flattens a non-empty array or object onto a vector it
// allocates (nlohmann/json#4653), and a failure there, inside a destructor,
// ends the program. A document emptied from its leaves up is destroyed
// without that vector, so one that memory ran out around, while it was read
// or built, is released first.
#pragma once

#include <string>

#include <nlohmann/json.hpp>

namespace json_release {

// Empties a value from its leaves up, without allocating: each array or
// object is cleared once its members are empty.
template <typename Json> void release(Json& value) noexcept {
    if (value.is_array()) {
        typename Json::array_t& elements = value.template get_ref<typename Json::array_t&>();
        for (Json& element : elements) {
            release(element);
        }
        elements.clear();
    } else if (value.is_object()) {
        typename Json::object_t& members = value.template get_ref<typename Json::object_t&>();
        for (auto& member : members) {
            release(member.second);
        }
        members.clear();
    }
}

// Releases a value when it goes, however it goes.
template <typename Json> class Released {
  public:
    explicit Released(Json& value) : value_(value) {}
    ~Released() { release(value_); }
    Released(const Released&) = delete;
    Released& operator=(const Released&) = delete;

  private:
    Json& value_;
};

// Reads a document into `into`, which the caller holds (and releases): the
// library's own parse builds into a value of its own, destroyed whole when
// memory runs out on the way. False when the text is not JSON.
template <typename Json> bool parseInto(const std::string& text, Json& into) {
    nlohmann::detail::json_sax_dom_parser<Json> dom(into, false);
    return Json::sax_parse(text, &dom) && !dom.is_errored();
}

} // namespace json_release
