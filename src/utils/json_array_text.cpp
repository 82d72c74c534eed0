/*
 * Scans the text of a JSON array once and records where each top-level object starts and how long
 * it is, without building any values. objects walks the array's brackets and commas, and objectEnd
 * finds where each object closes by counting brackets while passing over strings. Any text other
 * than whitespace, "[", objects separated by commas and "]" gives no result.
 */
#include "utils/json_array_text.h"

namespace JsonArrayText {

namespace {

bool isSpace(char c) {
    return c == ' ' || c == '\t' || c == '\n' || c == '\r';
}

qsizetype skipSpace(QByteArrayView text, qsizetype i) {
    while (i < text.size() && isSpace(text[i]))
        ++i;
    return i;
}

// The position just after the object that starts at `i` (a '{'), or -1 when it does not end.
qsizetype objectEnd(QByteArrayView text, qsizetype i) {
    // Both kinds of bracket share one count, so "{]" drops it to zero on "]" and returns -1,
    // failing the whole list.
    int depth = 0;
    bool inString = false;
    for (; i < text.size(); ++i) {
        const char c = text[i];
        if (inString) {
            // Stepping over the escaped character keeps \" from closing the string.
            if (c == '\\')
                ++i; // the escaped character, whatever it is
            else if (c == '"')
                inString = false;
            continue;
        }
        if (c == '"') {
            inString = true;
        } else if (c == '{' || c == '[') {
            ++depth;
        } else if ((c == '}' || c == ']') && --depth == 0) {
            return c == '}' ? i + 1 : -1;
        }
    }
    return -1;
}

} // namespace

std::optional<std::vector<Span>> objects(QByteArrayView text) {
    std::vector<Span> spans;
    qsizetype i = skipSpace(text, 0);
    if (i >= text.size() || text[i] != '[')
        return std::nullopt;
    i = skipSpace(text, i + 1);
    if (i < text.size() && text[i] == ']')
        return skipSpace(text, i + 1) == text.size() ? std::optional(spans) : std::nullopt;
    for (;;) {
        if (i >= text.size() || text[i] != '{')
            return std::nullopt;
        const qsizetype end = objectEnd(text, i);
        if (end < 0)
            return std::nullopt;
        spans.push_back({i, end - i});
        i = skipSpace(text, end);
        // Text that ends right after an object, with no "]", is refused.
        if (i >= text.size())
            return std::nullopt;
        if (text[i] == ']')
            break;
        if (text[i] != ',')
            return std::nullopt;
        i = skipSpace(text, i + 1);
    }
    // Anything but whitespace after the closing "]", as in "[{}] x", refuses the whole text.
    if (skipSpace(text, i + 1) != text.size())
        return std::nullopt;
    return spans;
}

} // namespace JsonArrayText
