// What every host of the engine needs around the interface: an owner that gives the engine
// object back with ReleasePiPHost, a check that turns a failed operation into an error naming
// it, and UTF-16 paths, the interface's text.
#pragma once

#include <memory>
#include <stdexcept>
#include <string>
#include <string_view>

#include "VOM_Picture.h"

struct EngineRelease {
    void operator()(IVOM_Picture* engine) const { ReleasePiPHost(engine); }
};
using Engine = std::unique_ptr<IVOM_Picture, EngineRelease>;

// An interface operation that failed, with its result. Its message names the operation, the
// code with its name and meaning, and what the operation worked on when `subject` says
// ("the state file /a/b.xml"): a bare hexadecimal code tells a new user nothing.
class OperationFailed : public std::runtime_error {
public:
    OperationFailed(const std::string& operation, HRESULT result, const std::string& subject = {});
    HRESULT Result() const { return result_; }

private:
    HRESULT result_;
};

// A new engine object; throws OperationFailed when GetPiPHost gives none.
Engine CreateEngine();

// Passes a successful result (S_FALSE included) through and throws OperationFailed for a
// failure, so that a host's sequence of calls reads as the sequence it is.
HRESULT Check(HRESULT result, const char* operation, const std::string& subject = {});

// The UTF-16 form of a UTF-8 path; throws std::runtime_error for bytes that are no UTF-8.
// Needs a UTF-8 character type locale (main sets one).
std::u16string WidePath(const std::string& path);

// The UTF-8 form of UTF-16 text from the engine, for messages; a unit that is no UTF-16 comes
// out as '?'. Needs the same locale as WidePath.
std::string NarrowText(std::u16string_view text);
