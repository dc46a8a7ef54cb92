// Two threads calling one engine object break the host's side of the contract, but they get
// refusals, not a crash: while one thread is inside an operation, every call from another
// answers E_FAIL (or the operation's neutral value) and changes nothing, and the thread
// inside finishes as if it were alone. Gates, not sleeps, order the threads; the hammering
// test also runs under ThreadSanitizer.
#include <gtest/gtest.h>

#include <atomic>
#include <latch>
#include <thread>
#include <vector>

#include "VOM_PugiNode.h"
#include "base/RecordValues.h"
#include "tests/support/EngineHandle.h"

namespace {

constexpr int32_t kWidth = 64, kHeight = 48;

// A colour picture on a small frame, so that a render does the whole work quickly.
void SetUpColourFrame(IVOM_Picture* e) {
    MetaOutput out{};
    ASSERT_EQ(S_OK, e->GetOutput(&out));
    out.Width = kWidth;
    out.Height = kHeight;
    out.Stride = kWidth * 4;
    out.OutputAspectRatioX = 4;
    out.OutputAspectRatioY = 3;
    ASSERT_EQ(S_OK, e->SetOutput(&out));
    MetaSource source{};
    ASSERT_EQ(S_OK, e->GetSource(&source));
    source.Type = SourceColour;
    ASSERT_EQ(S_OK, e->SetSource(&source));
    const MetaColorSource colour{16, 16, 0x0000FF, 0x0000FF, 0, 255};
    ASSERT_EQ(S_OK, e->SetColorSource(&colour));
}

// A host's node that holds the engine inside ExportXmlNode at its first append until the
// test opens the gate, then appends to a real pugixml document.
class HoldingNode final : public IXMLDOMNode {
public:
    HoldingNode() : inner_(vom::PugiNode::Wrap(document_.append_child("Host"))) {}
    ~HoldingNode() { inner_->Release(); }

    std::latch inside{1};
    std::latch release{1};

    HRESULT GetName(char* buffer, uint32_t* bytes) override {
        return inner_->GetName(buffer, bytes);
    }
    IXMLDOMNode* FirstChild(const char* name) override { return inner_->FirstChild(name); }
    IXMLDOMNode* NextSibling(const char* name) override { return inner_->NextSibling(name); }
    IXMLDOMNode* AppendChild(const char* name) override {
        if (!held_.exchange(true)) {
            inside.count_down();
            release.wait();
        }
        return inner_->AppendChild(name);
    }
    HRESULT GetAttribute(const char* name, char* buffer, uint32_t* bytes) override {
        return inner_->GetAttribute(name, buffer, bytes);
    }
    HRESULT SetAttribute(const char* name, const char* value) override {
        return inner_->SetAttribute(name, value);
    }
    HRESULT EnumerateAttributes(IXMLAttributeVisitor* visitor) override {
        return inner_->EnumerateAttributes(visitor);
    }
    void Release() override {}  // owned by the test

private:
    pugi::xml_document document_;
    IXMLDOMNode* inner_;
    std::atomic<bool> held_{false};
};

TEST(SingleCaller, ACallFromAnotherThreadIsRefusedWhileOneIsInside) {
    EngineHandle engine;
    SetUpColourFrame(engine.get());
    // The frame is the background the picture is drawn over.
    const std::vector<BYTE> background(kWidth * kHeight * 4, 0x5A);
    std::vector<BYTE> frame = background;
    ASSERT_EQ(S_OK, engine->RenderFrame(frame.data(), 0.5f));
    MetaFace face{};
    ASSERT_EQ(S_OK, engine->GetFace(&face));
    const uint8_t alpha = face.Alpha;

    HoldingNode host;
    HRESULT exported = E_NOTIMPL;
    std::thread first([&] { exported = engine->ExportXmlNode(&host); });
    host.inside.wait();
    // The first thread is inside ExportXmlNode now, and stays until the gate opens.
    std::vector<BYTE> other = background;
    EXPECT_EQ(E_FAIL, engine->RenderFrame(other.data(), 0.5f));
    EXPECT_EQ(background, other);
    face.Alpha = 17;
    EXPECT_EQ(E_FAIL, engine->SetFace(&face));
    EXPECT_EQ(0u, engine->GetMotionKeyframeCount(0));
    EXPECT_EQ(-1, engine->GetHueOfColor(0x0000FF));
    engine->SetAnimationPreload(0);  // a void operation just returns
    host.release.count_down();
    first.join();

    EXPECT_EQ(S_OK, exported);
    MetaFace after{};
    ASSERT_EQ(S_OK, engine->GetFace(&after));
    EXPECT_EQ(alpha, after.Alpha);
    EXPECT_EQ(S_OK, engine->RenderFrame(other.data(), 0.5f));
    EXPECT_EQ(frame, other);
}

// Renders and setters from two threads at once: each call either does its work or is
// refused, and the object works on afterwards.
TEST(SingleCaller, TwoThreadsHammeringOneObjectGetResultsOrRefusals) {
    EngineHandle engine;
    SetUpColourFrame(engine.get());
    std::latch start{2};
    std::atomic<int> unexpected{0};
    auto count = [&](HRESULT hr) {
        if (hr != S_OK && hr != E_FAIL) ++unexpected;
    };
    auto work = [&](int offset) {
        std::vector<BYTE> frame(kWidth * kHeight * 4);
        start.arrive_and_wait();
        for (int i = offset; i < offset + 500; ++i) {
            count(engine->RenderFrame(frame.data(), static_cast<float>(i % 10) / 10.0f));
            MetaFace face{};
            const HRESULT got = engine->GetFace(&face);
            count(got);
            if (got != S_OK) continue;
            face.Alpha = static_cast<uint8_t>(100 + i % 100);
            count(engine->SetFace(&face));
            MetaPosition pos{};
            if (engine->GetPosition(&pos) != S_OK) continue;
            pos.Width = 0.5f + 0.001f * static_cast<float>(i % 100);
            count(engine->SetPosition(&pos));
        }
    };
    std::thread one(work, 0), two(work, 50);
    one.join();
    two.join();
    EXPECT_EQ(0, unexpected.load());
    std::vector<BYTE> frame(kWidth * kHeight * 4);
    EXPECT_EQ(S_OK, engine->RenderFrame(frame.data(), 0.5f));
}

}  // namespace
