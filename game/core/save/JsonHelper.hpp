#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

// JSON text of record arrays. The array is wrapped in an object with the one member "name"
// (Wrapper), because the stored files always have an object at the top level.
//
// Implemented for the record types that are stored in files (GameData); each has its explicit
// instantiation in JsonHelper.cpp, which keeps the JSON library out of the headers. Members are
// written in declaration order.
class JsonHelper {
 public:
  JsonHelper() = delete;

  template <typename T>
  struct Wrapper {
    std::vector<T> name;
  };

  // Pretty printing indents by four spaces, one member per line.
  template <typename T>
  static std::string ToJson(const std::vector<T>& array, bool prettyPrint = false);

  // The wrapped array, in any layout of the same JSON. Members the text lacks keep their record
  // defaults, and a text without "name" holds no record. Text that is not JSON, or a member of
  // the wrong type, gives nullopt and, if `error` is given, a one-line reason.
  template <typename T>
  static std::optional<std::vector<T>> FromJson(std::string_view json,
                                                std::string* error = nullptr);
};
