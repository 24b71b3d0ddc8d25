// JsonFields for a loader's own reader class `Self` (`class Reader : public eng::JsonReader<Reader>`),
// so its own kinds of value ("Growth", "Colour") can be read at every level of nesting.
#pragma once
#include "platform/core/JsonFields.h"

namespace eng {

template <class Self>
class JsonReader : public JsonFields {
 public:
  using JsonFields::JsonFields;

  // JsonFields::Nested with a reader of the loader's class.
  template <class Read>
  bool Object(const char* field, Read read) {
    return Nested<Self>(field, read);
  }
};

}  // namespace eng
