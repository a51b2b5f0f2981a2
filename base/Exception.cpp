#include "base/Exception.h"
#include "base/Text.h"

Exception::Exception(std::u16string message, std::string kind)
    : message_(std::move(message)), kind_(std::move(kind)), utf8_(ToUtf8(message_)) {}
