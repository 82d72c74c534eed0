#pragma once

#include <QByteArrayView>

#include <optional>
#include <vector>

// The elements of a JSON array of objects written out as text, found without decoding them: a long
// list can then be kept as its text and each record decoded only when it is needed.
namespace JsonArrayText {

// Where one element lies in the text.
struct Span {
    qsizetype start = 0;
    qsizetype size = 0;
};

// Each object of the array `text`, in order; none unless the text is one array whose elements are all
// objects, with balanced brackets and closed strings. What is inside an object is not checked: the
// caller decodes each one and refuses the list when one does not decode.
std::optional<std::vector<Span>> objects(QByteArrayView text);

} // namespace JsonArrayText
