/*
 * Assembles the report as one HTML string, with styles, chart libraries, data, model guide and
 * page script all placed inside it. The parts come from files embedded in the program; a missing
 * or unsuitable one throws PageError, so no partial page is returned. MissingPageFile makes the
 * presence check alone, without building a page.
 */
#include "report/report_page.h"

#include <algorithm>
#include <cctype>
#include <string_view>

#include "report/embedded_files.h"
#include "report/script_json.h"

namespace varokin {

namespace {

// A file inlined into a <script> or <style> element must not close it early.
std::string_view Inlined(std::string_view name) {
  const auto bytes = EmbeddedFileNamed(name);
  if (!bytes)
    throw PageError("this varokin was built without " + std::string(name) +
                    " (run `bash scripts/setup.sh report`, then configure and build again)");
  // The search runs on a lowercase copy because HTML matches tag names in any case, so "</SCRIPT"
  // ends an element too. The page gets the bytes unchanged.
  std::string lower(*bytes);
  // Taken as unsigned char: tolower is undefined for the negative values a plain char can have.
  std::transform(lower.begin(), lower.end(), lower.begin(), [](unsigned char c) { return std::tolower(c); });
  // "<!--" is refused as well, since inside a script it can make the parser pass over the closing
  // tag that follows.
  if (lower.find("</script") != std::string::npos || lower.find("</style") != std::string::npos ||
      lower.find("<!--") != std::string::npos)
    throw PageError(std::string(name) + " holds text that would end its element in the page");
  return *bytes;
}

// Text as the content of an HTML element: its markup characters escaped.
std::string Escaped(std::string_view text) {
  std::string out;
  out.reserve(text.size());
  for (const char c : text) {
    // Each input character is looked at once, so the & of an added entity is not escaped again:
    // "a<b" becomes "a&lt;b". Quotes stay as they are, which suits element content but not
    // attribute values.
    switch (c) {
      case '&':
        out += "&amp;";
        break;
      case '<':
        out += "&lt;";
        break;
      case '>':
        out += "&gt;";
        break;
      default:
        out += c;
    }
  }
  return out;
}

// The model guide as the page shows it: its Markdown as written.
std::string ModelGuide() {
  // The guide is shown as text in a <pre>, so it is escaped, where scripts and styles must stay
  // byte for byte.
  const auto guide = EmbeddedFileNamed("model.md");
  if (!guide) throw PageError("this varokin was built without the model guide, docs/model.md");
  return Escaped(*guide);
}

// Has to list each name that ReportPage and ModelGuide ask for.
constexpr const char* kPageFiles[] = {"page.css", "vega", "vega-lite", "vega-embed", "page.js", "model.md"};

}  // namespace

std::optional<std::string> MissingPageFile() {
  // Gives the first absent name in the order of the list.
  for (const char* name : kPageFiles) {
    if (!EmbeddedFileNamed(name)) return name;
  }
  return std::nullopt;
}

std::string ReportPage(const nlohmann::json& data) {
  std::string page =
      "<!DOCTYPE html>\n<html lang=\"en\">\n<head>\n<meta charset=\"utf-8\">\n"
      "<meta name=\"viewport\" content=\"width=device-width, initial-scale=1\">\n"
      "<title>varokin report</title>\n<style>\n";
  page += Inlined("page.css");
  page += "</style>\n";
  // Scripts run in page order, and each of these libraries builds on the ones before it.
  for (const char* library : {"vega", "vega-lite", "vega-embed"}) {
    page += "<script>\n";
    page += Inlined(library);
    page += "\n</script>\n";
  }
  page +=
      "</head>\n<body>\n"
      "<header><h1 id=\"report-title\">varokin report</h1><p id=\"report-source\"></p>\n"
      "<details id=\"provenance\"><summary id=\"provenance-summary\">Where these results come from</summary>\n"
      "<div class=\"table-box\"><table id=\"provenance-table\"></table></div></details></header>\n"
      "<main>\n"
      "<section id=\"across-sets\"><h2>All sets</h2>\n"
      "<div class=\"table-box summary-box\"><table id=\"summary-table\"></table></div>\n"
      "<p id=\"overview-controls\"><label for=\"overview-measure\">Plot </label><select id=\"overview-measure\">"
      "</select> <label for=\"overview-parameter\">against </label><select id=\"overview-parameter\"></select> "
      "<label for=\"overview-colour\">coloured by </label><select id=\"overview-colour\"></select></p>\n"
      "<p id=\"overview-note\"></p><div id=\"overview-plot\"></div></section>\n"
      "<section id=\"one-set\"><h2>One set</h2>\n"
      "<p><label for=\"set-choice\">Parameter set </label><select id=\"set-choice\"></select></p>\n"
      "<div id=\"set-plots\"></div>\n"
      "<h3>Parameters of the set</h3>\n"
      "<p id=\"parameter-guide\">What each parameter does to the community, how long a run takes to reach its "
      "equilibrium and where the model departs from the textbook ones: <a href=\"#model-guide\">the model guide, "
      "docs/model.md</a> (at the end of this page).</p>\n"
      "<div class=\"table-box\"><table id=\"parameter-table\"></table></div></section>\n"
      "<section id=\"model-guide\"><h2>The model guide (docs/model.md)</h2>\n<pre>";
  page += ModelGuide();
  page +=
      "</pre></section>\n"
      "</main>\n"
      "<script type=\"application/json\" id=\"report-data\">";
  // A script element of type application/json is not run; it just holds the data as text.
  page += JsonForScript(data);
  page += "</script>\n<script>\n";
  // Comes last, so the page's elements and the data are already parsed when it runs.
  page += Inlined("page.js");
  page += "\n</script>\n</body>\n</html>\n";
  return page;
}

}  // namespace varokin
