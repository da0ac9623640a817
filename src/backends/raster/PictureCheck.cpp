#include "backends/raster/PictureCheck.h"

#include <libxml/parser.h>

#include <cstdint>
#include <fstream>
#include <iterator>
#include <memory>

#include "backends/raster/RasterCache.h"
#include "engine/Assets.h"

namespace snack {

namespace {

// Larger than any picture the game ships; a stray huge file is refused
// before it is read.
constexpr std::uintmax_t kMaxPictureBytes = 64 * 1024 * 1024;
// Far past the game's own art (at most 5 deep and 239 elements): a picture
// past them would stall the first frame that draws it, or the rasteriser.
constexpr int kMaxPictureDepth = 64;
constexpr int kMaxPictureElements = 20000;

struct Document {
  bool sawRoot = false;
  std::string root;
  int depth = 0;
  int elements = 0;
  std::string tooMuch;  // what limit the picture passed, once it did
};

Document& Of(void* context) { return *static_cast<Document*>(static_cast<xmlParserCtxtPtr>(context)->_private); }

void OnStartElement(void* context, const xmlChar* localName, const xmlChar*, const xmlChar*, int, const xmlChar**, int,
                    int, const xmlChar**) {
  Document& doc = Of(context);
  if (++doc.depth > kMaxPictureDepth)
    doc.tooMuch = "its elements nest more than " + std::to_string(kMaxPictureDepth) + " deep";
  else if (++doc.elements > kMaxPictureElements)
    doc.tooMuch = "it has more than " + std::to_string(kMaxPictureElements) + " elements";
  if (!doc.tooMuch.empty()) {
    xmlStopParser(static_cast<xmlParserCtxtPtr>(context));
    return;
  }
  if (doc.sawRoot) return;
  doc.sawRoot = true;
  doc.root = reinterpret_cast<const char*>(localName);
}

void OnEndElement(void* context, const xmlChar*, const xmlChar*, const xmlChar*) { --Of(context).depth; }

// Errors are read from the parser afterwards; nothing is printed.
void Quiet(void*, xmlErrorPtr) {}

struct ParserDeleter {
  void operator()(xmlParserCtxtPtr context) const { xmlFreeParserCtxt(context); }
};

std::string Trimmed(const char* message) {
  std::string text = message ? message : "malformed XML";
  while (!text.empty() && (text.back() == '\n' || text.back() == ' ')) text.pop_back();
  return text;
}

}  // namespace

namespace {

// The file's bytes, or false with why not (too large, unreadable).
bool ReadWhole(const std::filesystem::path& svg, std::string* text, std::string* problem) {
  std::error_code ec;
  std::uintmax_t size = std::filesystem::file_size(svg, ec);
  if (ec) {
    *problem = "cannot read it: " + ec.message();
    return false;
  }
  if (size > kMaxPictureBytes) {
    *problem = "it is too large for a picture (" + std::to_string(size) + " bytes)";
    return false;
  }
  std::ifstream in(svg, std::ios::binary);
  text->assign((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  if (!in.eof() && in.fail()) {
    *problem = "cannot read it";
    return false;
  }
  return true;
}

bool CheckText(const std::filesystem::path& svg, const std::string& text, std::string* problem) {
  xmlSAXHandler sax{};
  sax.initialized = XML_SAX2_MAGIC;
  sax.startElementNs = OnStartElement;
  sax.endElementNs = OnEndElement;
  sax.serror = Quiet;
  Document doc;
  std::unique_ptr<xmlParserCtxt, ParserDeleter> parser(xmlCreatePushParserCtxt(&sax, nullptr, nullptr, 0, svg.c_str()));
  if (!parser) {
    *problem = "cannot check it: out of memory";
    return false;
  }
  parser->_private = &doc;
  // Nothing is fetched and no entity is expanded into the document.
  xmlCtxtUseOptions(parser.get(), XML_PARSE_NONET | XML_PARSE_NOERROR | XML_PARSE_NOWARNING);
  xmlParseChunk(parser.get(), text.data(), static_cast<int>(text.size()), 1);
  if (!doc.tooMuch.empty()) {
    *problem = "too much for a picture: " + doc.tooMuch;
    return false;
  }
  if (!parser->wellFormed) {
    const xmlError* e = xmlCtxtGetLastError(parser.get());
    std::string where = e && e->line > 0 ? "line " + std::to_string(e->line) + ": " : std::string();
    *problem = where + "not a whole SVG document: " + Trimmed(e ? e->message : nullptr);
    return false;
  }
  if (doc.root != "svg") {
    *problem = "the root element is <" + doc.root + ">, not <svg>";
    return false;
  }
  return true;
}

}  // namespace

bool CheckPicture(const std::filesystem::path& svg, std::string* error) {
  std::string text, problem;
  if (ReadWhole(svg, &text, &problem) && CheckText(svg, text, &problem)) return true;
  if (error) *error = svg.string() + ": " + problem;
  return false;
}

bool ReadPicture(const std::filesystem::path& svg, PictureFacts* facts, std::string* error) {
  std::string text, problem;
  bool ok = ReadWhole(svg, &text, &problem) && CheckText(svg, text, &problem) &&
            AssetCatalog::ParseSvgSize(text, &facts->width, &facts->height, &problem);
  if (!ok) {
    if (error) *error = svg.string() + ": " + problem;
    return false;
  }
  facts->contentHash = RasterCache::Hash(reinterpret_cast<const uint8_t*>(text.data()), text.size());
  return true;
}

bool CheckPictures(const AssetCatalog& assets, std::string* error) {
  int broken = 0;
  std::string first;
  for (const SpriteAsset* sprite : assets.Sprites()) {
    std::string problem;
    if (CheckPicture(sprite->file, &problem)) continue;
    // Goes on after the first failure to count the rest: three broken pictures give the first
    // message plus "(and 2 more broken pictures)".
    if (broken++ == 0) first = "picture \"" + sprite->name + "\": " + problem;
  }
  if (broken == 0) return true;
  if (error)
    *error = first + (broken > 1 ? " (and " + std::to_string(broken - 1) + " more broken pictures)" : std::string());
  return false;
}

}  // namespace snack
