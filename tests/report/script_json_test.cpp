// The report's data sits in a <script> element of the page: text from the
// user's parameter file must not be able to end that element or the line.
#include "report/script_json.h"

#include <gtest/gtest.h>

namespace varokin {
namespace {

using nlohmann::json;

TEST(ScriptJson, UserTextCannotEndTheScriptElementAndReadsBackUnchanged) {
  for (const std::string label :
       {"</script><script>alert(1)</script>", "<!-- <script>", "a & b > c", "line\u2028separator\u2029paragraph",
        "\"quoted\" \\ back/slash", "zone \xC3\xA9t\xC3\xA9"}) {
    const json value = {{"label", label}, {"sets", {1, 2}}};
    const std::string text = JsonForScript(value);
    for (const std::string unsafe : {"<", ">", "&", "\u2028", "\u2029"})
      EXPECT_EQ(text.find(unsafe), std::string::npos) << label;
    EXPECT_EQ(json::parse(text), value) << label;
  }
}

TEST(ScriptJson, TextThatIsNotUtf8IsWrittenWithReplacementCharacters) {
  const std::string text = JsonForScript(json{{"label", "bad \xFF byte"}});
  EXPECT_EQ(json::parse(text)["label"], "bad \uFFFD byte");
}

}  // namespace
}  // namespace varokin
