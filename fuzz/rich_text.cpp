// Rich text markup (colour, size, bold and italic tags) as the text components parse it. The
// plain text of the runs is the markup without its tags.
#include <cstddef>
#include <cstdint>
#include <string>

#include "FuzzInput.hpp"
#include "engine/render/RichText.hpp"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const auto markup = fuzz::Text(data, size);
  const auto runs = engine::RichText::Parse(markup);
  std::size_t letters = 0;
  for (const engine::TextRun& run : runs) letters += run.text.size();
  fuzz::Require(letters <= markup.size());
  engine::RichText::StripTags(markup);
  return 0;
}
