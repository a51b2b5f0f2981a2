#include "base/JsonWriter.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <limits>

TEST(JsonWriter, StringsEscapeWhatJsonAndJavaScriptNeed) {
  struct Case {
    std::u16string text;
    std::string json;
  } cases[] = {
      {u"plain", "\"plain\""},
      {u"", "\"\""},
      {u"say \"hi\" \\ there", "\"say \\\"hi\\\" \\\\ there\""},
      {u"\r\n\t\b\f", "\"\\r\\n\\t\\b\\f\""},
      {std::u16string(u"\x00\x01\x1f\x7f", 4), "\"\\u0000\\u0001\\u001f\x7f\""},
      {u"a\u2028b\u2029c", "\"a\\u2028b\\u2029c\""},
      {u"/ stays", "\"/ stays\""},
      {u"表示名 Ελληνικά", "\"\xE8\xA1\xA8\xE7\xA4\xBA\xE5\x90\x8D \xCE\x95\xCE\xBB\xCE\xBB\xCE\xB7\xCE\xBD\xCE\xB9\xCE\xBA\xCE\xAC\""},
      {u"\U0001F600", "\"\xF0\x9F\x98\x80\""},
      {u"a\xD800" u"b", "\"a\xEF\xBF\xBD" "b\""},   // a lone high surrogate
      {u"\xDC00", "\"\xEF\xBF\xBD\""},               // a lone low surrogate
      {u"\xDBFF", "\"\xEF\xBF\xBD\""},               // a high one at the end
  };
  for (const auto& c : cases) EXPECT_EQ(JsonString(c.text), c.json) << c.json;
}

TEST(JsonWriter, DocumentLayoutAndValues) {
  TJsonWriter w(1);
  w.BeginObject();
  w.Key(u"format");
  w.String(u"x");
  w.Key(u"n");
  w.Number(int64_t{-12});
  w.Key(u"big");
  w.Number(std::numeric_limits<uint64_t>::max());
  w.Key(u"mb");
  w.Decimal(1234.5, 2);
  w.Key(u"nan");
  w.Decimal(std::numeric_limits<double>::quiet_NaN(), 2);
  w.Key(u"rows");
  w.BeginArray();
  w.BeginObject();
  w.Key(u"a");
  w.Bool(true);
  w.Key(u"b");
  w.StringOrNull(u"");
  w.Key(u"c");
  w.StringOrNull(u"v");
  w.EndObject();
  w.BeginArray();
  w.EndArray();
  w.EndArray();
  w.Key(u"none");
  w.BeginArray();
  w.EndArray();
  w.Key(u"f");
  w.Bool(false);
  w.EndObject();
  EXPECT_EQ(w.Bytes(),
            "{\n"
            "  \"format\": \"x\",\n"
            "  \"n\": -12,\n"
            "  \"big\": 18446744073709551615,\n"
            "  \"mb\": 1234.50,\n"
            "  \"nan\": null,\n"
            "  \"rows\": [{\"a\":true,\"b\":null,\"c\":\"v\"},[]],\n"
            "  \"none\": [],\n"
            "  \"f\": false\n"
            "}\n");
}

TEST(JsonWriter, DeeperIndentBreaksEveryLevelUpToIt) {
  TJsonWriter w(2);
  w.BeginArray();
  w.BeginObject();
  w.Key(u"k");
  w.BeginArray();
  w.Number(int64_t{1});
  w.EndArray();
  w.EndObject();
  w.EndArray();
  EXPECT_EQ(w.Bytes(), "[\n  {\n    \"k\": [1]\n  }\n]\n");
}
