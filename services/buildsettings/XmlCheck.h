#pragma once
// A well-formedness check of an XML document or fragment (several top-level elements are allowed): tags
// nest and close, attributes are quoted and not repeated, entity and character references are valid.
// It validates nothing beyond that. Throws engine::FormatException naming the element at fault.

#include <string_view>

void CheckWellFormedXml(std::string_view text);
