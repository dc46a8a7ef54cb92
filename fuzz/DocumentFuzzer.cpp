// Hostile state documents: the input is loaded as UTF-16 text (its bytes taken as
// little-endian units) and as a file, each time into a fresh engine so that a finding
// reproduces from its input alone. A failed load must leave the engine's saved text as it
// was; a load that succeeds must save a text that loads again into a fresh engine and saves
// the same. When the bytes parse, every attribute of every element is also read through
// each typed reader, so the number codecs meet arbitrary text.
#include <cstdint>
#include <cstring>
#include <fstream>
#include <iterator>
#include <pugixml.hpp>
#include <string>
#include <string_view>
#include <unordered_map>
#include <utility>
#include <vector>

#include "VOM_Picture.h"
#include "fuzz/FuzzSupport.h"
#include "xml/NodeRef.h"
#include "xml/XMLHelper.h"

namespace {

class Engine {
public:
    Engine() : picture_(GetPiPHost()) { fuzz::Require(picture_ != nullptr, "engine created"); }
    ~Engine() { ReleasePiPHost(picture_); }
    Engine(const Engine&) = delete;
    Engine& operator=(const Engine&) = delete;
    IVOM_Picture* operator->() const { return picture_; }

    // The saved text in UTF-16 units with its NUL; empty when the save fails.
    std::u16string Saved() const {
        uint32_t bytes = 0;
        if (picture_->SaveXmlToBuffer(nullptr, &bytes) != S_OK || bytes % 2 != 0) return {};
        std::u16string text(bytes / 2, u'\0');
        uint32_t capacity = bytes;
        if (picture_->SaveXmlToBuffer(reinterpret_cast<BYTE*>(text.data()), &capacity) != S_OK ||
            capacity != bytes)
            return {};
        return text;
    }

private:
    IVOM_Picture* picture_;
};

// The bytes of a file save to `name` in the scratch folder; empty when the save fails.
std::string SavedFile(Engine& engine, const char* name) {
    const std::u16string path = fuzz::ScratchPath16(name);
    if (engine->SaveXmlFile(path.c_str()) != S_OK) return {};
    std::ifstream in(fuzz::ScratchFolder() + "/" + name, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// The bytes of a file save to `name` by a fresh engine loaded from the bytes of an earlier
// one, as text: a file load would also take the file's folder as the reference path.
std::string ResavedFile(const std::string& saved, const char* name) {
    Engine engine;
    std::u16string text((saved.size() - 2) / 2, u'\0');
    std::memcpy(text.data(), saved.data() + 2, text.size() * 2);  // after the order mark
    fuzz::Require(engine->LoadXml(text.c_str()) == S_OK, "a saved document loads");
    return SavedFile(engine, name);
}

// Removes the element `name` and its contents, when `text` holds one.
void EraseElement(std::u16string& text, const std::u16string& name) {
    const size_t open = text.find(u"<" + name);
    if (open == std::u16string::npos) return;
    const size_t tagEnd = text.find(u'>', open);
    if (tagEnd == std::u16string::npos) return;
    size_t end = tagEnd + 1;
    if (text[tagEnd - 1] != u'/') {
        const size_t close = text.find(u"</" + name + u">", tagEnd);
        if (close == std::u16string::npos) return;
        end = close + name.size() + 3;
    }
    text.erase(open, end - open);
}

// The saved UTF-16 text without what the save derives rather than keeps as state of its own:
// the legacy position lists and the picture's legacy position type, derived from the working
// position and its keys, and the whole-motion list when an effect track holds a key, since
// the save then rebuilds it from the tracks. The text stays in UTF-16: the names are ASCII,
// and a conversion would cost more than the comparison.
std::u16string WithoutDerivedParts(const std::string& saved) {
    std::u16string text((saved.size() - 2) / 2, u'\0');
    std::memcpy(text.data(), saved.data() + 2, text.size() * 2);
    bool tracksKeyed = false;
    for (const char16_t* key : {u"<MetaMotionPos ", u"<MetaMotionSize ", u"<MetaMotionShape ",
                                u"<MetaMotionCenterOffset ", u"<MetaMotionDegree ",
                                u"<MetaMotionOpacity ", u"<MetaMotionS3D "})
        tracksKeyed |= text.find(key) != std::u16string::npos;
    for (const char16_t* name :
         {u"Position1List", u"Position2List", u"Motion1List", u"Motion2List"})
        EraseElement(text, name);
    if (tracksKeyed) EraseElement(text, u"MotionList");
    // The legacy type is an attribute of the picture's opening tag.
    const size_t picture = text.find(u"<MetaPicture ");
    if (picture == std::u16string::npos) return text;
    const std::u16string_view attribute = u" PosType=\"";
    const size_t type = text.find(attribute, picture);
    if (type >= text.find(u'>', picture)) return text;
    const size_t valueEnd = text.find(u'"', type + attribute.size());
    if (valueEnd != std::u16string::npos) text.erase(type, valueEnd + 1 - type);
    return text;
}

// What every fresh engine saves: taken once, since two fresh engines save the same text and
// saving it again for each input would double the work of a campaign.
const std::u16string& FreshSaved() {
    static const std::u16string text = [] {
        const std::u16string first = Engine().Saved();
        fuzz::Require(!first.empty(), "a fresh engine saves");
        fuzz::Require(Engine().Saved() == first, "fresh engines save alike");
        return first;
    }();
    return text;
}

// The two promises of a load, whichever road it took: `load` runs on `engine`.
template <typename Load>
void CheckLoad(Load load, const char* road) {
    Engine engine;
    const std::u16string& before = FreshSaved();
    if (FAILED(load(engine))) {
        fuzz::Require(engine.Saved() == before, road);
        return;
    }
    // The round trip goes through the file save, which first derives the legacy position
    // records from the working ones: the buffer save writes them as an older document left
    // them, and a current document's reader never takes them back.
    const std::string first = SavedFile(engine, "first.xml");
    // A loaded state may hold keys whose times write down alike; its save then fails by
    // design and there is nothing to load back.
    if (first.empty()) return;
    const std::string second = ResavedFile(first, "second.xml");
    fuzz::Require(WithoutDerivedParts(second) == WithoutDerivedParts(first),
                  "save, load, save gives the first save");
    // The derived parts are computed from values the first save rounds to six decimals (a
    // corner a float's last bit off the unit square is written on it, a key time of 1/30000
    // as 0.000033), so they are compared once the values have been through a save: from then
    // on they hold.
    fuzz::Require(ResavedFile(second, "third.xml") == second,
                  "save, load, save gives the first save, derived parts included");
}

bool IsAsciiName(const char* name) {
    if (*name == '\0') return false;
    for (; *name != '\0'; ++name)
        if (static_cast<unsigned char>(*name) >= 0x80) return false;
    return true;
}

struct AttributeNames : IXMLAttributeVisitor {
    std::vector<std::string> names;
    HRESULT Visit(const char* name, const char*) override {
        names.emplace_back(name);
        return S_OK;
    }
};

void ReadEveryWay(XMLHelper& helper, IXMLDOMNode* element) {
    AttributeNames visitor;
    element->EnumerateAttributes(&visitor);
    fuzz::Require(helper.SelectAttributes(element) == S_OK, "an element is selected");
    for (const std::string& name : visitor.names) {
        if (!IsAsciiName(name.c_str())) continue;
        int i = 0;
        unsigned u = 0;
        bool b = false;
        double d = 0;
        float f = 0;
        helper.GetAttribute(name.c_str(), &i);
        helper.GetAttribute(name.c_str(), &u);
        helper.GetAttribute(name.c_str(), &b);
        helper.GetAttribute(name.c_str(), &d);
        helper.GetAttribute(name.c_str(), &f);
        uint32_t count = 0;
        if (helper.GetAttribute(name.c_str(), nullptr, &count) == S_OK && count < (1u << 20)) {
            std::u16string text(count + 1, u'\0');
            uint32_t capacity = count + 1;
            fuzz::Require(helper.GetAttribute(name.c_str(), text.data(), &capacity) == S_OK &&
                              capacity == count,
                          "a text read by its reported length");
        }
    }
    helper.ReleaseAttributes();
}

// Every element the helper loaded, found through its own lookups by the names a plain
// pugixml parse of the same bytes gives; a branch the two parses disagree on is left.
void ReadAllAttributes(XMLHelper& helper, const pugi::xml_document& shape) {
    const pugi::xml_node root = shape.document_element();
    if (!root || !IsAsciiName(root.name())) return;
    xml::NodeRef top = helper.SelectSingleNode(root.name());
    if (!top) return;
    // Depth first without recursion: each entry is a pugixml element and its helper node.
    std::vector<std::pair<pugi::xml_node, xml::NodeRef>> pending;
    pending.emplace_back(root, std::move(top));
    while (!pending.empty()) {
        auto [node, handle] = std::move(pending.back());
        pending.pop_back();
        ReadEveryWay(helper, handle.get());
        // The helper walks children one name at a time: the next of each name follows the
        // one before it, so the children are gathered before any is handed on.
        std::vector<std::pair<pugi::xml_node, xml::NodeRef>> children;
        std::unordered_map<std::string_view, size_t> lastOfName;  // index into children
        for (pugi::xml_node child = node.first_child(); child; child = child.next_sibling()) {
            if (child.type() != pugi::node_element || !IsAsciiName(child.name())) continue;
            const auto last = lastOfName.find(child.name());
            IXMLDOMNode* next = nullptr;
            if (last == lastOfName.end())
                next = handle->FirstChild(child.name());
            else if (children[last->second].second)
                next = children[last->second].second->NextSibling(child.name());
            if (next == nullptr) continue;
            lastOfName[child.name()] = children.size();
            children.emplace_back(child, xml::NodeRef(next));
        }
        for (auto& child : children) pending.push_back(std::move(child));
    }
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    fuzz::KeepSiblingModulesLoaded();
    FreshSaved();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::u16string text(size / 2, u'\0');
    std::memcpy(text.data(), data, text.size() * 2);
    const std::u16string path = fuzz::WriteScratchFile("state.xml", data, size);

    CheckLoad([&](Engine& e) { return e->LoadXml(text.c_str()); },
              "a failed text load leaves the state");
    CheckLoad([&](Engine& e) { return e->LoadXmlFile(path.c_str()); },
              "a failed file load leaves the state");

    pugi::xml_document shape;
    if (!shape.load_buffer(data, size, pugi::parse_default & ~pugi::parse_escapes)) return 0;
    XMLHelper helper;
    if (helper.LoadFile(path.c_str()) == S_OK) ReadAllAttributes(helper, shape);
    if (helper.LoadString(text.c_str()) == S_OK) {
        // The helper reads the text up to its first NUL.
        const size_t units = std::u16string_view(text.c_str()).size();
        pugi::xml_document wide;
        if (wide.load_buffer(text.data(), units * 2, pugi::parse_default & ~pugi::parse_escapes,
                             pugi::encoding_utf16_le))
            ReadAllAttributes(helper, wide);
    }
    return 0;
}
