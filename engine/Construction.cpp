// Construction and destruction of the engine object, and the creation and release of
// its sibling modules. No sibling module is required: a missing one leaves its pointer
// null and the operations that need it fail.
#include <cstring>

#include "engine/CPicture.h"
#include "engine/RecordDefaults.h"
#include "engine/SiblingModules.h"
#include "platform/Com.h"
#include "platform/SystemInfo.h"

CPicture::CPicture() {
    MainView.BufferSource = DefaultBufferSource();
    MainView.Source = DefaultSource();
    ColorSource = DefaultColorSource();
    ChromaKeyAndMask = DefaultShape();
    Face = DefaultFace();
    Border = DefaultBorder();
    Shadow = DefaultShadow();
    Reflection = DefaultReflection();
    MotionBlur = DefaultMotionBlur();
    MotionBlurVector = DefaultMotionBlurVector();
    S3D = DefaultS3D();
    MainView.Position = DefaultPosition();
    Picture = DefaultPicture();
    Output = DefaultOutput();
    MainView.Placement = DefaultPlacement();
    KeyStats = DefaultKeyStats();

    // The older position records follow the default position on the default output.
    ConvertPositionToPosition1(&MainView.Position, &MainView.Position1);
    ConvertPositionToPosition2(&MainView.Position, &MainView.Position2);

    ProcessorCount = platform::ProcessorCount();
    PageSize = platform::PageSize();
    RenderCache.HeapThreshold = static_cast<int32_t>(PageSize);
    RenderCache.UseVirtualAlloc = 1;
    RenderCache.Invalid = 1;

    KeyColorAtLoad = ChromaKeyAndMask.ColorKey;

    CreateDecoder();
    DecodeOption = 0;
    LoadVelmora();
}

void CPicture::CreateDecoder() {
    void* object = nullptr;
    if (SUCCEEDED(platform::CoCreateInstance(CLSID_Quenlet, nullptr, CLSCTX_INPROC_SERVER,
                                             IID_Quenlet, &object)) &&
        object) {
        Decoder = static_cast<::Quenlet*>(object);
        return;
    }
    DecoderModule = platform::LoadModule(platform::ModuleFolder(), kQuenletModuleName);
    if (!DecoderModule) return;
    auto getClassObject = reinterpret_cast<DllGetClassObjectFn>(
        platform::GetExport(DecoderModule, "DllGetClassObject"));
    IClassFactory* factory = nullptr;
    if (!getClassObject ||
        FAILED(
            getClassObject(CLSID_Quenlet, IID_IClassFactory, reinterpret_cast<void**>(&factory))) ||
        !factory) {
        platform::FreeModule(DecoderModule);
        DecoderModule = nullptr;
        return;
    }
    object = nullptr;
    if (SUCCEEDED(factory->CreateInstance(nullptr, IID_Quenlet, &object)) && object)
        Decoder = static_cast<::Quenlet*>(object);
    factory->Release();
}

void CPicture::LoadVelmora() {
    VelmoraModule = platform::LoadModule(platform::ModuleFolder(), kVelmoraModuleName);
    if (!VelmoraModule) return;
    auto getVelmora =
        reinterpret_cast<GetVelmoraFn>(platform::GetExport(VelmoraModule, "GetVelmora"));
    if (!getVelmora) {
        platform::FreeModule(VelmoraModule);
        VelmoraModule = nullptr;
        return;
    }
    Velmora = getVelmora();
    if (!Velmora) return;
    Velmora->Initialize();
    if (Velmora->GetCapabilityLevel() >= 8) FastResampler = 1;
}

void CPicture::ReleaseSiblingModules() {
    if (Decoder) {
        Decoder->Release();
        Decoder = nullptr;
    }
    if (DecoderModule) {
        platform::FreeModule(DecoderModule);
        DecoderModule = nullptr;
    }
    if (VelmoraModule) {
        auto release = reinterpret_cast<ReleaseVelmoraFn>(
            platform::GetExport(VelmoraModule, "ReleaseVelmora"));
        if (release && Velmora) release(Velmora);
        Velmora = nullptr;
        platform::FreeModule(VelmoraModule);
        VelmoraModule = nullptr;
    }
    if (DorvixModule) {
        auto release =
            reinterpret_cast<ReleaseDorvixFn>(platform::GetExport(DorvixModule, "ReleaseDorvix"));
        if (release && Dorvix) release(Dorvix);
        Dorvix = nullptr;
        platform::FreeModule(DorvixModule);
        DorvixModule = nullptr;
    }
}

CPicture::~CPicture() {
    // A running preload thread sees the stop request after its current frame; nothing it
    // uses may go before it has ended.
    StopPreload();
    ReleaseSiblingModules();
    ReleaseBuffers();
    ReleaseAnimationFrames();
    RenderCache.Reset();
}

void CPicture::SetDocumentVersion(float version) { DocumentVersion = version; }
