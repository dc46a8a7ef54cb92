// Loading of the sibling modules by name from the engine's own folder.
#pragma once

#include <string>

namespace platform {

using ModuleHandle = void*;

// Folder (with a trailing '/') of the binary that holds this code: the engine library,
// or the executable it is linked into.
std::string ModuleFolder();

// Loads `folder` + `fileName`; null when it cannot be loaded.
ModuleHandle LoadModule(const std::string& folder, const char* fileName);

// Address of an exported symbol, null when the module does not export it.
void* GetExport(ModuleHandle module, const char* name);

// Unloads a module of LoadModule; null is ignored.
void FreeModule(ModuleHandle module);

}  // namespace platform
