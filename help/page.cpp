// Assembling the page: the prose with its tokens replaced, the reference of every
// condition, action and expression, the table of error codes and the examples.
#include "help/page.h"

#include "help/examples.h"
#include "help/html.h"
#include "runtime/errors.h"

#include <algorithm>
#include <set>
#include <stdexcept>

namespace morvex::help {
namespace {

// The extension's own error codes run from 1 to the highest one it names.
constexpr int kLowestError = 1;
// checkDescriptions requires a description for every code from kLowestError up to this one.
constexpr int kHighestError = runtime::kBadObjectNumber;

// Sets the order of the reference's three sections and of the routines listed under each error.
constexpr EventKind kKinds[] = {EventKind::condition, EventKind::action, EventKind::expression};

const char *kindTitle(EventKind kind) {
  switch (kind) {
  case EventKind::condition:
    return "Conditions";
  case EventKind::action:
    return "Actions";
  case EventKind::expression:
    break;
  }
  return "Expressions";
}

// Each code links to the row id "error-N" that errorTable writes. A routine that raises no error
// shows "none".
std::string errorLinks(const std::vector<int> &codes) {
  if (codes.empty()) {
    return "none";
  }
  std::string out;
  for (const int code : codes) {
    const std::string number = std::to_string(code);
    out += (out.empty() ? "" : ", ") + ("<a href=\"#error-" + number + "\">" + number + "</a>");
  }
  return out;
}

class PageWriter {
public:
  PageWriter(const ExtensionTexts &texts, const Prose &prose, const Sources &sources)
      : texts_(texts), prose_(prose), sources_(sources) {}

  // The descriptions are checked first, so a missing one fails before any HTML is built. The
  // reference and the error table already expand the tokens in the descriptions. The final
  // expand() pass handles the page's own tokens and those left in the examples.
  std::string write() {
    checkDescriptions();
    std::string page = prose_.page;
    replace(page, "[[reference]]", reference());
    replace(page, "[[error-table]]", errorTable());
    // Each "[[example NAME]]" is replaced by the section built from NAME.events and NAME.out, and
    // the search starts again from the top. The offset 10 is the length of "[[example ". For
    // example, "[[example loops]]" gives the name "loops" and the id "example-loops".
    for (std::size_t at = page.find("[[example "); at != std::string::npos;
         at = page.find("[[example ")) {
      const std::size_t close = page.find("]]", at);
      const std::string name = page.substr(at + 10, close - at - 10);
      page.replace(at, close + 2 - at,
                   exampleHtml("example-" + name, readFile(sources_.examples / (name + ".events")),
                               readFile(sources_.examples / (name + ".out")), texts_));
    }
    return expand(page);
  }

private:
  // Only the first occurrence is replaced. A token the page lacks throws, so the page must contain
  // each of them.
  static void replace(std::string &page, const std::string &token, const std::string &html) {
    const std::size_t at = page.find(token);
    if (at == std::string::npos) {
      throw std::runtime_error("the page has no " + token);
    }
    page.replace(at, token.size(), html);
  }

  std::string expand(const std::string &text) const {
    return expandTokens(text, texts_, true, sources_.pictures);
  }

  // Every routine and every error code described, and nothing else.
  void checkDescriptions() const {
    std::set<std::string> keys;
    for (const EventKind kind : kKinds) {
      for (const Entry &entry : texts_.of(kind)) {
        const std::string key = routineKey(kind, entry.code);
        if (prose_.routines.count(key) == 0) {
          throw std::runtime_error(key + " (" + entry.display + ") has no description");
        }
        for (const int code : prose_.routines.at(key).errors) {
          if (prose_.errors.count(code) == 0) {
            throw std::runtime_error(key + " raises error " + std::to_string(code) +
                                     ", which has no description");
          }
        }
        keys.insert(key);
      }
    }
    for (const auto &[key, routine] : prose_.routines) {
      if (keys.count(key) == 0) {
        throw std::runtime_error("\"" + key + "\" is described, but there is no such routine");
      }
    }
    for (int code = kLowestError; code <= kHighestError; ++code) {
      if (prose_.errors.count(code) == 0) {
        throw std::runtime_error("error " + std::to_string(code) + " has no description");
      }
    }
    // Every code in the range was already found, so any extra entry means a code outside it. For
    // example, with codes 1 to 12, a thirteenth description fails here.
    if (prose_.errors.size() != kHighestError - kLowestError + 1) {
      throw std::runtime_error("errors.txt describes a code the extension does not raise");
    }
  }

  // Sorting by menuOrder follows the menus and puts unoffered entries last. Section ids come out
  // as "conditions", "actions" and "expressions".
  std::string reference() const {
    std::string html;
    for (const EventKind kind : kKinds) {
      std::vector<const Entry *> entries;
      for (const Entry &entry : texts_.of(kind)) {
        entries.push_back(&entry);
      }
      std::sort(entries.begin(), entries.end(),
                [](const Entry *a, const Entry *b) { return a->menuOrder < b->menuOrder; });
      html += "<h3 id=\"" + std::string(kindName(kind)) + "s\">" + kindTitle(kind) + "</h3>\n";
      for (const Entry *entry : entries) {
        html += entryHtml(*entry);
      }
    }
    return html;
  }

  std::string entryHtml(const Entry &entry) const {
    // at() finds the description because checkDescriptions has already required one for every
    // entry.
    const RoutineProse &prose = prose_.routines.at(routineKey(entry.kind, entry.code));
    std::string html = "<div class=\"entry\" id=\"" + anchorOf(entry.kind, entry.code) + "\">\n";
    html += "<h4><code class=\"display\">" + templateHtml(entry.display) + "</code></h4>\n";
    html += "<p class=\"menu\">";
    if (entry.menuPath.empty()) {
      html += "In no menu: type its name in the expression editor.";
    } else {
      html += "Menu: <b class=\"path\">";
      for (std::size_t i = 0; i < entry.menuPath.size(); ++i) {
        html += (i == 0 ? "" : " &gt; ") + escape(entry.menuPath[i]);
      }
      html += "</b>";
    }
    html += "</p>\n";
    if (!entry.parameters.empty()) {
      // The Prompt column is written only for conditions and actions. The parameter names %0, %1
      // and so on match the display template's placeholders.
      const bool prompts = entry.kind != EventKind::expression;
      html += "<table class=\"parameters\">\n<tr><th>Parameter</th><th>Type</th>";
      html += prompts ? "<th>Prompt</th></tr>\n" : "</tr>\n";
      for (std::size_t i = 0; i < entry.parameters.size(); ++i) {
        const Parameter &parameter = entry.parameters[i];
        html += "<tr><td><var>%" + std::to_string(i) + "</var></td><td class=\"type\">" +
                parameter.type + "</td>";
        if (prompts) {
          html += "<td class=\"prompt\">" + escape(parameter.prompt) + "</td>";
        }
        html += "</tr>\n";
      }
      html += "</table>\n";
    }
    if (entry.kind == EventKind::expression) {
      html += "<p class=\"result\">Result: <span class=\"type\">" + entry.result + "</span></p>\n";
    }
    html += expand(prose.html);
    html += "<p class=\"raises\">Errors: " + errorLinks(prose.errors) + "</p>\n";
    return html + "</div>\n";
  }

  // prose_.errors is a std::map, so rows come in ascending code order. For each code, every
  // routine's error list is searched, in kKinds order. The row id "error-N" is the target of
  // errorLinks and of [[error N]].
  std::string errorTable() const {
    std::string html = "<table class=\"errors\">\n<tr><th>Code</th><th>Raised by</th>"
                       "<th>Cause</th></tr>\n";
    for (const auto &[code, cause] : prose_.errors) {
      std::string raisers;
      for (const EventKind kind : kKinds) {
        for (const Entry &entry : texts_.of(kind)) {
          const std::vector<int> &codes = prose_.routines.at(routineKey(kind, entry.code)).errors;
          if (std::find(codes.begin(), codes.end(), code) != codes.end()) {
            raisers += "<a href=\"#" + anchorOf(kind, entry.code) + "\"><code>" +
                       escape(shortName(entry)) + "</code></a><br>\n";
          }
        }
      }
      const std::string number = std::to_string(code);
      html += "<tr id=\"error-" + number + "\"><td class=\"code\">" + number + "</td><td>" +
              raisers + "</td><td>" + expand(cause) + "</td></tr>\n";
    }
    return html + "</table>\n";
  }

  // These are held as references, so the writer must not outlive its arguments. buildPage uses it
  // for one call only.
  const ExtensionTexts &texts_;
  const Prose &prose_;
  const Sources &sources_;
};

} // namespace

std::string buildPage(const ExtensionTexts &texts, const Prose &prose, const Sources &sources) {
  return PageWriter(texts, prose, sources).write();
}

std::string buildReleaseText(const ExtensionTexts &texts, const Prose &prose) {
  // Plain mode with an empty pictures folder, so a [[picture]] token in the release text throws as
  // unknown.
  return expandTokens(prose.releaseText, texts, false, {});
}

} // namespace morvex::help
