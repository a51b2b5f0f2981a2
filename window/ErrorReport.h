#pragma once

// The window's general error report: call it inside a catch block. Shows
// the error's message (with the "." rule) captioned "duza" with the error
// icon; the window stays usable. Never throws.
void ShowErrorReport() noexcept;
