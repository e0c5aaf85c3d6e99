// SPDX-License-Identifier: GPL-3.0-or-later

#ifndef TKV_MODEL_COMPONENTFILE_H
#define TKV_MODEL_COMPONENTFILE_H

#include <wx/string.h>

#include <memory>
#include <string>
#include <vector>

class TComponent;

// The "tkv" component file: Windows-1252 text, one value per line, CR LF.

// Most layers a component file may hold; a file with more is refused, and
// a component with more is not saved.
constexpr int kMaxLayers = 1000;
// Larger files are refused unread: no component file comes near this.
constexpr size_t kMaxComponentFileBytes = 16 * 1024 * 1024;

// Writes the component's inputs as the bytes of a component file. Fails, and
// leaves out empty, when the file would not read back: a value that is not
// finite, a material name with a character that Windows-1252 cannot hold or
// with a line end, more than kMaxLayers layers. *error (German) then names
// the layer and the value.
bool WriteComponentFile(const TComponent& component, std::string* out, wxString* error);

// What reading a file noticed without refusing it: German messages for the
// user (a missing layer, an implausible value left out), and whether the
// file is shorter than it says, so that the program opens it as modified.
struct TReadNotes
{
    std::vector<wxString> messages;
    bool incomplete = false;
};

// Reads a component file into a freshly created component: the climate and
// type through the plain setters, then the layers through SetLayers.
// Refuses, leaving the component untouched, what cannot be a component file:
// more than kMaxComponentFileBytes, a NUL byte, a first value (blank lines
// skipped) that is not a whole number, more than kMaxLayers layers; *error
// (German, without the file's name) then says why. Otherwise never fails on
// content: what is missing or wrong reads as 0 or empty, a number too large
// for a double as NaN.
// A layer count beyond the layers present ends at the end of the file or at
// a line starting with "[". *notes, when given, receives what was noticed.
bool ReadComponentFile(const std::string& bytes, TComponent& component, wxString* error = nullptr,
                       TReadNotes* notes = nullptr);

// Loads a component file exactly as the program does: a new document's
// component, the same reader, SetLayers after the setters. Returns null and
// fills *error (UTF-8) when the file cannot be read or is refused.
std::unique_ptr<TComponent> LoadComponentFile(const std::string& path, std::string* error,
                                              TReadNotes* notes = nullptr);

// A number for a section's value: the fewest digits (from 6) that read back
// exactly, point decimals.
std::string ShortNumber(double v);

// Windows-1252 <-> Unicode. ToCp1252 fails when a character has no byte.
bool ToCp1252(const wxString& text, std::string* out, wxString* badChar);
wxString FromCp1252(const std::string& bytes);

#endif
