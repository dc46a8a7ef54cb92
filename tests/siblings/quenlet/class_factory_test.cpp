// The module's COM protocol: DllGetClassObject, the class factory and reference counts.
#include <gtest/gtest.h>

#include "QuenletModule.h"

namespace quenlet_test {
namespace {

// Walks the module's COM chain: the exported function gives a class factory, the factory gives
// decoders, and a decoder gives its option interface. The tests check the result code, what the
// out pointer holds afterwards and the count that Release returns. Those counts are exact, so a
// test must release the references it takes, and one more AddRef or QueryInterface shifts the
// numbers after it. kOtherGuid is an id that the module must refuse, as a class and as an
// interface.
constexpr GUID kOtherGuid = {0x12345678, 0x1234, 0x5678, {1, 2, 3, 4, 5, 6, 7, 8}};

class ClassFactoryTest : public ::testing::Test {
protected:
    // The caller owns the one reference returned and must release it. GoogleTest's ASSERT macros
    // need a void function, so a failure is only recorded here and the tests check for null
    // themselves.
    IClassFactory* GetFactory() {
        void* out = nullptr;
        EXPECT_EQ(module_.GetClassObject()(CLSID_Quenlet, IID_IClassFactory, &out), S_OK);
        return static_cast<IClassFactory*>(out);
    }

    QuenletModule module_;
};

TEST_F(ClassFactoryTest, ModuleExportsDllGetClassObject) {
    ASSERT_NE(module_.GetClassObject(), nullptr);
}

TEST_F(ClassFactoryTest, KeepsTheSharedResamplerOutOfTheDynamicSymbols) {
    // velmora::CpuLevel() and velmora::RowKernelsFor(int), as the compiler names them.
    EXPECT_EQ(platform::GetExport(module_.module(), "_ZN7velmora8CpuLevelEv"), nullptr);
    // The lookup goes by mangled name, and the trailing i is the int parameter. If the signature
    // changes, this string must change too, or the lookup finds nothing whatever the module
    // exports.
    EXPECT_EQ(platform::GetExport(module_.module(), "_ZN7velmora13RowKernelsForEi"), nullptr);
}

TEST_F(ClassFactoryTest, FactoryIsGivenForClassFactoryAndUnknownIds) {
    for (const GUID& iid : {IID_IClassFactory, IID_IUnknown}) {
        void* out = nullptr;
        ASSERT_EQ(module_.GetClassObject()(CLSID_Quenlet, iid, &out), S_OK);
        ASSERT_NE(out, nullptr);
        // A count of 0 shows that the call handed out exactly one reference and that nothing else
        // holds the object.
        EXPECT_EQ(static_cast<IUnknown*>(out)->Release(), 0u);
    }
}

TEST_F(ClassFactoryTest, UnknownClassOrInterfaceIsRefusedWithNullOut) {
    struct Case {
        GUID clsid;
        GUID iid;
        HRESULT expected;
    };
    const Case cases[] = {
        {kOtherGuid, IID_IClassFactory, CLASS_E_CLASSNOTAVAILABLE},
        {IID_Quenlet, IID_IClassFactory, CLASS_E_CLASSNOTAVAILABLE},
        {CLSID_Quenlet, kOtherGuid, E_NOINTERFACE},
        {CLSID_Quenlet, IID_Quenlet, E_NOINTERFACE},
    };
    for (const Case& c : cases) {
        // Starting from a non-null value proves that the refused call itself writes null.
        void* out = reinterpret_cast<void*>(0x1);
        EXPECT_EQ(module_.GetClassObject()(c.clsid, c.iid, &out), c.expected);
        EXPECT_EQ(out, nullptr);
    }
    EXPECT_EQ(module_.GetClassObject()(CLSID_Quenlet, IID_IClassFactory, nullptr), E_POINTER);
}

TEST_F(ClassFactoryTest, FactoryCountsItsReferences) {
    IClassFactory* factory = GetFactory();
    ASSERT_NE(factory, nullptr);
    EXPECT_EQ(factory->AddRef(), 2u);
    void* again = nullptr;
    ASSERT_EQ(factory->QueryInterface(IID_IUnknown, &again), S_OK);
    EXPECT_EQ(again, static_cast<IUnknown*>(factory));
    // QueryInterface raised the count from 2 to 3, hence 2 and 1 here. The lock pair must leave
    // the object's own count alone, so the last Release gives 0.
    EXPECT_EQ(factory->Release(), 2u);
    EXPECT_EQ(factory->Release(), 1u);
    EXPECT_EQ(factory->LockServer(1), S_OK);
    EXPECT_EQ(factory->LockServer(0), S_OK);
    EXPECT_EQ(factory->Release(), 0u);
}

TEST_F(ClassFactoryTest, CreateInstanceGivesDecoderForItsIdAndUnknown) {
    IClassFactory* factory = GetFactory();
    ASSERT_NE(factory, nullptr);
    for (const GUID& iid : {IID_Quenlet, IID_IUnknown}) {
        void* out = nullptr;
        ASSERT_EQ(factory->CreateInstance(nullptr, iid, &out), S_OK);
        ASSERT_NE(out, nullptr);
        EXPECT_EQ(static_cast<IUnknown*>(out)->Release(), 0u);
    }
    factory->Release();
}

TEST_F(ClassFactoryTest, CreateInstanceRefusesOuterObjectAndUnknownInterface) {
    IClassFactory* factory = GetFactory();
    ASSERT_NE(factory, nullptr);
    void* out = reinterpret_cast<void*>(0x1);
    // The factory serves merely as some non-null outer object. Any failure code will do, but the
    // out pointer must be cleared.
    EXPECT_TRUE(FAILED(factory->CreateInstance(factory, IID_Quenlet, &out)));
    EXPECT_EQ(out, nullptr);
    out = reinterpret_cast<void*>(0x1);
    EXPECT_EQ(factory->CreateInstance(nullptr, kOtherGuid, &out), E_NOINTERFACE);
    EXPECT_EQ(out, nullptr);
    EXPECT_EQ(factory->CreateInstance(nullptr, IID_Quenlet, nullptr), E_POINTER);
    factory->Release();
}

TEST_F(ClassFactoryTest, DecoderSharesOneCountWithItsOptionInterface) {
    DecoderRef decoder(module_.CreateDecoder());
    ASSERT_NE(decoder.get(), nullptr);
    void* options = nullptr;
    ASSERT_EQ(decoder->QueryInterface(IID_QuenletOptions, &options), S_OK);
    ASSERT_NE(options, nullptr);
    auto* optionInterface = static_cast<QuenletOptions*>(options);
    // CreateDecoder gave 1 and QueryInterface made it 2, so this is 3, and the decoder's own
    // AddRef goes on to 4.
    EXPECT_EQ(optionInterface->AddRef(), 3u);
    EXPECT_EQ(decoder->AddRef(), 4u);
    EXPECT_EQ(decoder->Release(), 3u);
    EXPECT_EQ(optionInterface->Release(), 2u);

    // Both interfaces lead back to the same object.
    void* unknownFromOptions = nullptr;
    void* unknownFromDecoder = nullptr;
    ASSERT_EQ(optionInterface->QueryInterface(IID_IUnknown, &unknownFromOptions), S_OK);
    ASSERT_EQ(decoder->QueryInterface(IID_IUnknown, &unknownFromDecoder), S_OK);
    // COM identity: asking for IUnknown must give the same pointer whichever interface is asked.
    EXPECT_EQ(unknownFromOptions, unknownFromDecoder);
    static_cast<IUnknown*>(unknownFromOptions)->Release();
    static_cast<IUnknown*>(unknownFromDecoder)->Release();
    EXPECT_EQ(optionInterface->Release(), 1u);

    void* none = reinterpret_cast<void*>(0x1);
    EXPECT_EQ(decoder->QueryInterface(kOtherGuid, &none), E_NOINTERFACE);
    EXPECT_EQ(none, nullptr);
}

}  // namespace
}  // namespace quenlet_test
