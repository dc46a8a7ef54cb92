/*
 * Compares a parsed picture document with layout tables kept here and turns the first mismatch
 * into a gtest assertion result. The two public functions parse their input with libxml2 and pass
 * the tree to Verdict, which runs one Checker over it and then frees the tree. The check walks
 * from the root down to the picture and through the picture's children in a fixed order, handing
 * them to helpers for single records, for key lists and for the source. Most helpers note a
 * failure and carry on, so the order of the checks decides which problem is named.
 */
#include "StateDocumentChecker.h"

#include <libxml/parser.h>
#include <libxml/tree.h>

#include <cmath>
#include <cstdlib>
#include <cstring>
#include <map>

namespace {

using Names = std::vector<std::string>;

// Used both for the MetaPosition1 record and for the MetaMotion1 keys, so an edit here changes
// what is demanded of both.
const Names kPosition1 = {"CenterX",         "CenterY",         "Width",
                          "Height",          "Degree",          "Alpha",
                          "TangentVectorX1", "TangentVectorY1", "TangentVectorX2",
                          "TangentVectorY2", "EnableS3Ddepth",  "S3Ddepth"};
const Names kCorners = {"X1", "Y1", "X2", "Y2", "X3", "Y3", "X4", "Y4"};
const Names kTangents = {"TangentVectorX1", "TangentVectorY1", "TangentVectorX2",
                         "TangentVectorY2"};
// Shared by the single region record and by the region keys, which put Index and Keyframe in front
// of it.
const Names kRegion = {"Left", "Top", "Right", "Bottom", "Degree"};

// Appends the parts in the order given and drops no duplicates. The order matters, since attribute
// lists are later compared as sequences.
Names Join(std::initializer_list<Names> parts) {
    Names all;
    for (const Names& part : parts) all.insert(all.end(), part.begin(), part.end());
    return all;
}

// The attributes, in order, of every element that holds one record.
const std::map<std::string, Names>& RecordAttributes() {
    // Built on the first call and kept. The keys are element names, and ExpectRecord looks a
    // record up by the name it finds in the document.
    static const std::map<std::string, Names> table = {
        {"MetaS3D", {"DistanceType", "DepthLowerBound", "DepthUpperBound"}},
        {"MetaReflection", {"Enable", "Offset", "BottomAlpha"}},
        {"MetaColorSource", {"Width", "Height", "Color1", "Color2", "GradType", "Alpha"}},
        {"MetaBufferSource", {"Width", "Height", "Stride", "FillAlpha"}},
        {"MetaSourceRegion", kRegion},
        {"MetaShape",
         {"ChromaKey_Version", "EnableColorKey", "ColorKey", "ColorKeyRangeH", "ColorKeyRangeS",
          "ColorKeyRange", "ColorKeyEdgeSharpness", "ColorKeyCoordinateX", "ColorKeyCoordinateY",
          "MaskFile", "MaskStretchMode", "MaskStretchFactorX0", "MaskStretchFactorX1",
          "MaskStretchFactorY0", "MaskStretchFactorY1", "MaskStretchBGAlpha", "MaskBlurRadius"}},
        {"MetaFace", {"Enable", "Alpha", "BlurRadius", "EnableBlendingColor", "BlendingColor"}},
        {"MetaBorder",
         {"Enable", "Size", "Color1", "Color2", "Color3", "Color4", "GradColorNum", "GradType",
          "Alpha", "BlurRadius", "BorderType", "ValueType"}},
        {"MetaShadow",
         {"EnableShape", "EnableBorder", "Color1", "Color2", "GradType", "Alpha", "BlurRadius",
          "OffsetX", "OffsetY", "Height", "OffsetS3Ddepth"}},
        {"MetaPosition1", kPosition1},
        {"MetaPosition2", Join({kCorners,
                                {"Alpha", "CenterX", "CenterY"},
                                kTangents,
                                {"EnableS3Ddepth", "S3Ddepth"}})},
        {"MetaPosition", Join({kCorners,
                               {"Width", "Height", "Degree", "Alpha", "CenterX", "CenterY"},
                               kTangents,
                               {"RectCenterX", "RectCenterY", "EnableS3Ddepth", "S3Ddepth"}})},
        {"MetaMotionBlur", {"Enable", "Strength", "FrameSamples"}},
        {"MetaOutput",
         {"OutputAspectRatioX", "OutputAspectRatioY", "OutputQuality", "WorkingMode", "Source",
          "UseSourceAlpha", "ScreenDiagonal", "ScreenAspectRationX", "ScreenAspectRationY"}},
    };
    return table;
}

// Describes one list of keys: the name of the list element, the name of each key element, and the
// attributes that follow the common ones.
struct KeyList {
    std::string List;
    std::string Element;
    // When true, the interpolation attributes are expected between Keyframe and Values.
    bool Effect;
    Names Values;
};

// The order of the entries is part of the check, because ExpectPicture demands the lists in this
// sequence. MotionList, which carries all the tracks' values together, is the one entry without
// interpolation attributes.
const std::vector<KeyList>& WorkingKeyLists() {
    static const std::vector<KeyList> lists = {
        {"MotionList", "MetaMotion", false,
         Join({{"CenterX", "CenterY"},
               kCorners,
               {"Width", "Height", "RectCenterX", "RectCenterY", "Degree", "Alpha"},
               kTangents,
               {"EnableS3Ddepth", "S3Ddepth"}})},
        {"MotionPosList", "MetaMotionPos", true, Join({{"CenterX", "CenterY"}, kTangents})},
        {"MotionSizeList", "MetaMotionSize", true, {"Width", "Height"}},
        {"MotionShapeList", "MetaMotionShape", true, kCorners},
        {"MotionCenterOffsetList", "MetaMotionCenterOffset", true, {"RectCenterX", "RectCenterY"}},
        {"MotionDegreeList", "MetaMotionDegree", true, {"Degree"}},
        {"MotionOpacityList", "MetaMotionOpacity", true, {"Alpha"}},
        {"MotionS3DList", "MetaMotionS3D", true, {"EnableS3Ddepth", "S3Ddepth"}},
    };
    return lists;
}

// This and kMotion2 copy the name lists above during start-up. Globals of one file are initialised
// in the order of their definition, so moving these two above kPosition1, kCorners or kTangents
// would copy empty lists.
const KeyList kMotion1{"Motion1List", "MetaMotion1", false, kPosition1};
// The corner form has X1 to Y4 where kPosition1 has Width, Height and Degree.
const KeyList kMotion2{
    "Motion2List", "MetaMotion2", false,
    Join({{"CenterX", "CenterY"}, kCorners, {"Alpha"}, kTangents, {"EnableS3Ddepth", "S3Ddepth"}})};

// Carries one document's verdict through the nested checks. Nothing clears a recorded problem, so
// each document needs a fresh object.
class Checker {
public:
    // The first problem found is the one reported.
    void Fail(const std::string& problem) {
        // Later problems are often mere consequences of the first: a missing child, for instance,
        // also leaves the position in the child list short at the end.
        if (problem_.empty()) problem_ = problem;
    }
    bool Ok() const { return problem_.empty(); }
    const std::string& Problem() const { return problem_; }

    static std::string Name(const xmlNode* node) {
        return reinterpret_cast<const char*>(node->name);
    }
    // Keeps elements alone. Text, comments and whitespace between elements are skipped, so stray
    // text does not fail the check.
    static std::vector<xmlNode*> Children(const xmlNode* node) {
        std::vector<xmlNode*> children;
        for (xmlNode* child = node->children; child; child = child->next)
            if (child->type == XML_ELEMENT_NODE) children.push_back(child);
        return children;
    }
    // Follows libxml2's property list, which keeps the order of the document; that makes the order
    // of attributes testable.
    static Names Attributes(const xmlNode* node) {
        Names names;
        for (const xmlAttr* a = node->properties; a; a = a->next)
            names.push_back(reinterpret_cast<const char*>(a->name));
        return names;
    }
    // A missing attribute and an empty one both come back as an empty string. Callers that must
    // tell them apart rely on ExpectAttributes.
    static std::string Value(xmlNode* node, const char* name) {
        // xmlGetProp returns an allocated copy that belongs to the caller, so the text is copied
        // into a std::string before the release.
        xmlChar* value = xmlGetProp(node, reinterpret_cast<const xmlChar*>(name));
        std::string text = value ? reinterpret_cast<const char*>(value) : "";
        xmlFree(value);
        return text;
    }

    // A missing, an extra and a misplaced attribute all fail here, because the two vectors must be
    // equal item by item. Values are not looked at.
    void ExpectAttributes(const xmlNode* node, const Names& expected) {
        if (Attributes(node) != expected) Fail("attributes of " + Name(node));
    }
    void ExpectNoChildren(const xmlNode* node) {
        if (!Children(node).empty()) Fail(Name(node) + " has children");
    }
    // A list element holding exactly one record element.
    void ExpectRecordList(const xmlNode* list, const std::string& element) {
        const auto children = Children(list);
        // The size is tested first so that children[0] is not read from an empty list; the return
        // below protects the ExpectRecord call in the same way.
        if (children.size() != 1 || Name(children[0]) != element) {
            Fail(Name(list) + " does not hold one " + element);
            return;
        }
        ExpectRecord(children[0]);
    }
    // Looks the attributes up by the element's own name. The at() call throws for a name without a
    // table entry, so callers compare the name with a known record first.
    void ExpectRecord(const xmlNode* element) {
        ExpectAttributes(element, RecordAttributes().at(Name(element)));
        ExpectNoChildren(element);
    }

    // Checks each key's name, attributes, number and time. A list without keys passes, as the loop
    // then has nothing to look at.
    void ExpectKeyList(const xmlNode* list, const KeyList& kind) {
        if (Name(list) != kind.List) {
            Fail("expected " + kind.List + ", found " + Name(list));
            return;
        }
        int index = 1;
        // Starting below every finite number lets the first key have any finite time, zero
        // included.
        float previous = -INFINITY;
        for (xmlNode* key : Children(list)) {
            if (Name(key) != kind.Element) Fail("unexpected " + Name(key) + " in " + kind.List);
            Names expected = {"Index", "Keyframe"};
            if (kind.Effect) {
                expected.insert(expected.end(), {"Interp", "PInterp"});
                // PInterp decides the length of the attribute list. With "0" the CV1x group
                // follows it directly; with "33" the five attributes from InterpT to EaseOutS must
                // stand in between. A missing PInterp reads as 0 here and then fails the
                // comparison of attributes.
                if (std::atoi(Value(key, "PInterp").c_str()) != 0)
                    expected.insert(expected.end(),
                                    {"InterpT", "EaseST", "EaseET", "EaseInS", "EaseOutS"});
                expected.insert(expected.end(), {"CV1x", "CV1y", "CV2x", "CV2y"});
            }
            expected.insert(expected.end(), kind.Values.begin(), kind.Values.end());
            ExpectAttributes(key, expected);
            ExpectNoChildren(key);
            // The numbers are compared as text, so "01" is not accepted for 1. The increment
            // inside the comparison moves on after a mismatch too.
            if (Value(key, "Index") != std::to_string(index++)) Fail("Index in " + kind.List);
            const float t = std::strtof(Value(key, "Keyframe").c_str(), nullptr);
            // The negated form also rejects NaN, which "t <= previous" would let through. Equal
            // times fail as well: 0.5 followed by 0.5 is a duplicate.
            if (!(t > previous)) Fail("key times not ascending and distinct in " + kind.List);
            previous = t;
        }
    }

    // The Type value steers this check: it decides whether sequence attributes may appear and
    // which child list must be present.
    void ExpectSource(const xmlNode* list) {
        const auto children = Children(list);
        if (children.size() != 1 || Name(children[0]) != "MetaSource") {
            Fail("SourceList");
            return;
        }
        xmlNode* source = children[0];
        // Absent or non-numeric text becomes type 0. An absent Type is still caught, because the
        // attribute comparison expects that name first.
        const int type = std::atoi(Value(source, "Type").c_str());
        Names expected = {"Type",
                          "FileName",
                          "ImageStereoMode",
                          "UseAlpha",
                          "S3DSourceMode",
                          "SrcFixed",
                          "SrcAspectRatioX",
                          "SrcAspectRatioY",
                          "SrcStretchMode",
                          "DrawFlipType",
                          "ShowShadowBorderColorKey",
                          "Subtype",
                          "AnimationDuration"};
        Names withSequence = expected;
        withSequence.insert(withSequence.end(), {"AnimationImgCount", "AnimationImgList"});
        const Names found = Attributes(source);
        // Type 4 may carry the sequence pair but need not. The two attributes come together at the
        // end or not at all, and on other types they are an error.
        if (found != expected && !(type == 4 && found == withSequence))
            Fail("attributes of MetaSource of Type " + std::to_string(type));
        const auto sourceChildren = Children(source);
        // Types 0 and 3 must hold exactly one list with their own record; for the remaining types
        // a null pointer here means that no child is allowed.
        const char* childList = type == 0   ? "ColorSourceList"
                                : type == 3 ? "BufferSourceList"
                                            : nullptr;
        if (!childList) {
            if (!sourceChildren.empty()) Fail("MetaSource of Type " + std::to_string(type));
        } else if (sourceChildren.size() != 1 || Name(sourceChildren[0]) != childList) {
            Fail(std::string("MetaSource without ") + childList);
        } else {
            ExpectRecordList(sourceChildren[0], type == 0 ? "MetaColorSource" : "MetaBufferSource");
        }
    }

    // Checks the single picture inside a PictureList. The attributes of the PictureList element
    // itself are left to the caller.
    void ExpectPicture(const xmlNode* pictureList) {
        const auto lists = Children(pictureList);
        if (lists.size() != 1 || Name(lists[0]) != "MetaPicture") {
            Fail("PictureList does not hold one MetaPicture");
            return;
        }
        xmlNode* picture = lists[0];
        ExpectAttributes(picture, {"Version", "PosType", "Interpolation"});
        const std::string posType = Value(picture, "PosType");
        if (posType != "0" && posType != "1") Fail("PosType " + posType);
        // Selects one family of legacy elements: "0" asks for Position1List and Motion1List, other
        // values for Position2List and Motion2List. A refused PosType such as "2" is therefore
        // still walked as type 1.
        const bool centred = posType == "0";

        const auto children = Children(picture);
        // Index of the next child not yet accounted for. It moves forward only when a child has
        // been matched.
        size_t at = 0;
        // Takes the next child if it has the wanted name; otherwise records a failure, returns
        // null and leaves the position alone. After one absent list the later ones still line up,
        // while a foreign element blocks all that follow it.
        const auto next = [&](const std::string& name) -> xmlNode* {
            if (at < children.size() && Name(children[at]) == name) return children[at++];
            Fail("expected " + name + " at child " + std::to_string(at) + " of MetaPicture");
            return nullptr;
        };
        if (xmlNode* n = next("S3DList")) ExpectRecordList(n, "MetaS3D");
        if (xmlNode* n = next("MetaReflection")) ExpectRecord(n);
        if (xmlNode* n = next("SourceList")) ExpectSource(n);
        // This element is optional, so it is peeked at directly: going through next would report
        // its absence as a failure.
        if (at < children.size() && Name(children[at]) == "SourceRegion")
            ExpectRecordList(children[at++], "MetaSourceRegion");
        if (xmlNode* n = next("SourceRegionList")) {
            // Region keys have no interpolation attributes, hence the false.
            KeyList regions{"SourceRegionList", "MetaSourceRegion", false, kRegion};
            ExpectKeyList(n, regions);
        }
        // The first entry spells out std::pair to give the bare braces after it a type to convert
        // to.
        for (const auto& [list, element] : {std::pair{"ShapeList", "MetaShape"},
                                            {"FaceList", "MetaFace"},
                                            {"BorderList", "MetaBorder"},
                                            {"ShadowList", "MetaShadow"}})
            if (xmlNode* n = next(list)) ExpectRecordList(n, element);
        if (xmlNode* n = next(centred ? "Position1List" : "Position2List"))
            ExpectRecordList(n, centred ? "MetaPosition1" : "MetaPosition2");
        if (xmlNode* n = next("PositionList")) ExpectRecordList(n, "MetaPosition");
        const KeyList& legacy = centred ? kMotion1 : kMotion2;
        if (xmlNode* n = next(legacy.List)) ExpectKeyList(n, legacy);
        for (const KeyList& list : WorkingKeyLists())
            if (xmlNode* n = next(list.List)) ExpectKeyList(n, list);
        if (xmlNode* n = next("MotionBlurList")) ExpectRecordList(n, "MetaMotionBlur");
        if (xmlNode* n = next("OutputList")) ExpectRecordList(n, "MetaOutput");
        // Children beyond the last expected one end up here, for example a second OutputList.
        if (at != children.size()) Fail("unexpected children at the end of MetaPicture");
    }

    // Returns early where later lines would index children that may not exist; other mismatches
    // are noted and the walk goes on.
    void ExpectDocument(const xmlNode* root) {
        if (Name(root) != "CPicture") return Fail("root " + Name(root));
        ExpectAttributes(root, {"Version"});
        const auto children = Children(root);
        if (children.size() != 3 || Name(children[0]) != "Header" ||
            Name(children[1]) != "PictureList" || Name(children[2]) != "State")
            return Fail("children of CPicture");
        const auto header = Children(children[0]);
        // An empty list demands that the element has no attributes at all.
        ExpectAttributes(children[0], {});
        // Information is required and comes first; Extension is optional and can only be second.
        if (header.empty() || Name(header[0]) != "Information" || header.size() > 2 ||
            (header.size() == 2 && Name(header[1]) != "Extension"))
            Fail("children of Header");
        // The failure above does not return, so an empty header can still reach this line.
        if (!header.empty()) ExpectAttributes(header[0], {"Creator"});
        if (header.size() == 2) ExpectAttributes(header[1], {"ReferencePath"});
        ExpectAttributes(children[1], {});
        ExpectPicture(children[1]);
        ExpectAttributes(children[2], {"FullState"});
        const std::string state = Value(children[2], "FullState");
        if (state != "0" && state != "1" && state != "2") Fail("FullState " + state);
    }

private:
    std::string problem_;
};

// Takes over the parsed document and frees it. The check is a plain function pointer, which the
// callers' lambdas convert to because they capture nothing. The problem text is the checker's own
// copy and outlives the tree.
testing::AssertionResult Verdict(xmlDoc* doc, void (*check)(Checker&, xmlNode*)) {
    if (!doc) return testing::AssertionFailure() << "libxml2 does not parse the document";
    Checker checker;
    check(checker, xmlDocGetRootElement(doc));
    xmlFreeDoc(doc);
    if (checker.Ok()) return testing::AssertionSuccess();
    return testing::AssertionFailure() << checker.Problem();
}

}  // namespace

testing::AssertionResult IsStateDocument(const std::vector<unsigned char>& bytes) {
    // The mark is tested by hand because libxml2 would also parse documents in other encodings,
    // such as plain UTF-8. The size comes first so that short input is not read past its end.
    if (bytes.size() < 2 || bytes[0] != 0xFF || bytes[1] != 0xFE)
        return testing::AssertionFailure() << "no UTF-16LE byte-order mark";
    // With no encoding named, libxml2 finds UTF-16LE from the mark. XML_PARSE_NONET keeps the
    // parser off the network.
    xmlDoc* doc = xmlReadMemory(reinterpret_cast<const char*>(bytes.data()),
                                static_cast<int>(bytes.size()), nullptr, nullptr, XML_PARSE_NONET);
    return Verdict(doc, [](Checker& c, xmlNode* root) { c.ExpectDocument(root); });
}

testing::AssertionResult IsPictureListDocument(const std::string& utf8) {
    // Text without a mark gives little to detect, so the encoding is named here.
    xmlDoc* doc = xmlReadMemory(utf8.data(), static_cast<int>(utf8.size()), nullptr, "UTF-8",
                                XML_PARSE_NONET);
    return Verdict(doc, [](Checker& c, xmlNode* root) {
        const auto children = Checker::Children(root);
        // The root decides which of the two forms is meant. A host element may have any name and
        // any attributes, but its one child element must be the PictureList.
        if (Checker::Name(root) == "PictureList") return c.ExpectPicture(root);
        if (children.size() != 1 || Checker::Name(children[0]) != "PictureList")
            return c.Fail("the host's element does not hold one PictureList");
        c.ExpectPicture(children[0]);
    });
}
