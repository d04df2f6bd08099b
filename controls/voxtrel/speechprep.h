#pragma once

// What happens to a text between a caller and the synthesiser.

#include "controls/voxtrel/speechtext.h"

#include <string_view>

// The engine's own preparation of a text about to be spoken: for plain text the
// file-name-safe form ("%20" and "&nbsp;" become blanks, ":" "-", "&amp;" "&",
// "&#39;" "'", "·" ".", "?" the full-width "？", and '"', '\', '/', '|', '>', '<'
// go), then for every text "mr." alone becomes "mister" and " sb." / " sth." become
// " somebody " / " something " in the lower-cased text.
CSpeechText PrepareEngineText(std::string_view gbk, bool bIsXml);
// The same without the file-name-safe step, for texts that are measured or saved.
CSpeechText PrepareExpansions(CSpeechText text);

// Markup, so that no tag is ever spoken aloud. Plain text loses every tag ("<b>",
// "</span>", "<!-- -->"); what is left of a stray '<' or '>' is dropped too. Speech
// markup of the caller's (silence, emph, spell, rate, bookmark) becomes the SSML that
// the synthesiser reads; any other tag is dropped, and stray '<' and '&' are escaped.
CSpeechText PreparePlainMarkup(const CSpeechText& text);
CSpeechText PrepareXmlMarkup(const CSpeechText& text);

// Splits a prepared text into pieces of at most about `nMaxChars` characters, at a
// sentence end where there is one, else at a blank, never inside a tag.
std::vector<CSpeechText> SplitForSynthesis(const CSpeechText& text, std::size_t nMaxChars);
