// Build-time generator: writes lumo_serve(1) from tools/lumo_serve.1.in,
// filling its OPTIONS and ROUTES sections from the server's own option and
// route tables, so that the page lists exactly what the program takes.
// Usage: gen_serve_docs TEMPLATE OUTPUT VERSION DATE
#include <algorithm>
#include <iostream>
#include <string>
#include <string_view>

#include "roff_text.h"
#include "serve/options.h"
#include "serve/routes.h"
#include "whole_file.h"

namespace {

using lumo::roff;
using namespace lumo::serve;

// A paragraph as text lines, one sentence a line as roff prefers.
std::string paragraph(std::string_view text) {
  // Splits after each ". ": end is moved one past the found position to keep the period, and the
  // next piece starts one further to drop the space. For example, "Runs fast. Quits." gives "Runs
  // fast." and then "Quits.".
  std::string out;
  std::string_view rest = text;
  while (!rest.empty()) {
    std::size_t end = rest.find(". ");
    end = end == std::string_view::npos ? rest.size() : end + 1;
    out += roff(rest.substr(0, end));
    out += '\n';
    // The min keeps the cut within range when the last sentence has no ". ", where end + 1 would
    // be one past the text.
    rest = rest.substr(std::min(rest.size(), end + 1));
  }
  return out;
}

std::string options_section() {
  std::string out;
  for (const OptionEntry& entry : option_table()) {
    // An option that takes a value uses .BI so that the name is bold and the value italic; a bare
    // flag uses .B alone.
    out += entry.value.empty() ? ".TP\n.B " : ".TP\n.BI ";
    out += roff(entry.name);
    if (!entry.value.empty()) {
      // The value goes in quotes with a leading space, so it forms one italic argument that prints
      // apart from the bold name.
      out += " \" ";
      out += roff(entry.value);
      out += '"';
    }
    out += '\n';
    out += paragraph(with_default(entry.manual, entry));
  }
  return out;
}

// The parameters, indented under the route they belong to.
std::string parameters(std::span<const ParameterDoc> list) {
  // An empty list adds nothing, so no empty .RS/.RE indent is left in the page.
  if (list.empty()) return {};
  std::string out = ".RS\n";
  for (const ParameterDoc& parameter : list) {
    out += ".TP\n.BI ";
    out += roff(parameter.name);
    // With .BI, "name=" is bold and the value that follows is italic.
    out += "= ";
    out += roff(parameter.value);
    out += '\n';
    out += paragraph(parameter_help(parameter));
  }
  return out + ".RE\n";
}

std::string routes_section(RouteFamily family) {
  std::string out;
  for (const RouteEntry& entry : route_table()) {
    // Routes keep their table order within the family that is asked for.
    if (entry.family != family) continue;
    for (const RouteForm& form : entry.forms) {
      out += ".TP\n.B ";
      out += roff(form.path);
      out += '\n';
      out += paragraph(form.help);
    }
    // Each form gets its own tagged paragraph, and the entry's parameters are listed once, after
    // all of its forms.
    out += parameters(entry.parameters);
  }
  // Parameters shared by the whole family are listed once, after every route of that family.
  const std::span<const ParameterDoc> shared = family_parameters(family);
  if (!shared.empty()) {
    out += ".PP\nEvery one of these routes also takes:\n";
    out += parameters(shared);
  }
  return out;
}

bool replace(std::string& text, std::string_view slot, const std::string& value) {
  // Only the first occurrence of the slot is replaced.
  const std::size_t at = text.find(slot);
  if (at == std::string::npos) {
    std::cerr << "gen_serve_docs: the template has no " << slot << "\n";
    return false;
  }
  text.replace(at, slot.size(), value);
  return true;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 5) {
    std::cerr << "usage: gen_serve_docs TEMPLATE OUTPUT VERSION DATE\n";
    return 2;
  }
  std::string text = lumo::read_whole_file(argv[1]);
  // The && chain stops at the first missing slot, whose message replace has already printed, and
  // the later sections are not generated. The section slots include their newline so that the
  // marker line is replaced whole.
  const bool filled =
      replace(text, "@OPTIONS@\n", options_section()) &&
      replace(text, "@OWN_ROUTES@\n", routes_section(RouteFamily::Own)) &&
      replace(text, "@COMPATIBLE_ROUTES@\n", routes_section(RouteFamily::Compatible)) &&
      replace(text, "@SERVICE_ROUTES@\n", routes_section(RouteFamily::Service)) &&
      replace(text, "@PROJECT_VERSION@", argv[3]) && replace(text, "@LUMO_RELEASE_DATE@", argv[4]);
  // On any failure nothing is written, so no half-filled page is left behind.
  if (!filled) return 1;
  lumo::write_whole_file(argv[2], text);
  return 0;
}
