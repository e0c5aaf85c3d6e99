#ifndef TKV_MODEL_COMPONENTFILE_H
#define TKV_MODEL_COMPONENTFILE_H

#include <wx/string.h>

#include <memory>
#include <string>

class TComponent;

// The "tkv" component file: Windows-1252 text, one value per line, CR LF.

// Writes the component's inputs as the bytes of a component file. Fails, and
// leaves out empty, when a material name holds a character that Windows-1252
// cannot hold; *error then names the layer.
bool WriteComponentFile(const TComponent& component, std::string* out, wxString* error);

// Reads a component file into a freshly created component: the climate and
// type through the plain setters, then the layers through SetLayers. Never
// fails on content: what is missing or wrong reads as 0 or empty.
void ReadComponentFile(const std::string& bytes, TComponent& component);

// Loads a component file exactly as the program does: a new document's
// component, the same reader, SetLayers after the setters. Returns null and
// fills *error (the system's text) when the file cannot be read.
std::unique_ptr<TComponent> LoadComponentFile(const std::string& path, std::string* error);

// Windows-1252 <-> Unicode. ToCp1252 fails when a character has no byte.
bool ToCp1252(const wxString& text, std::string* out, wxString* badChar);
wxString FromCp1252(const std::string& bytes);

#endif
