#pragma once
#include <string>
#include <string_view>
#include <vector>

#include "inventory/HiddenEntries.h"
#include "list/JsonListing.h"
#include "list/ListStore.h"

// The forms of "/rh": its list (for CSV and the PDF report) and its JSON.

// The PDF report's caption: its title before the computer's name.
inline constexpr std::u16string_view HiddenEntriesTitle = u"duza 一覧に表示しないエントリ";

// Columns "場所", "キー名", "表示名", "非表示の理由", one row per key in
// the order given.
TListStore HiddenEntriesList(const std::vector<THiddenEntry>& hidden);

std::string HiddenEntriesJson(const TJsonRun& run, const std::vector<THiddenEntry>& hidden);
