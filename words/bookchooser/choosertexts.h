#pragma once

// The chooser's built-in texts, kept scrambled like every built-in text of the
// program: the tab captions, the names that stand for a choice made on the topic tab
// and on the new-word tab, the default word book and the address of the word book
// package.

#include <string>

std::string TabCaption(int nTab);
// The caption of tab 1, the type and book of a topic choice and the folder of the
// topic books.
std::string TopicName();
// The caption of tab 2 and the type and book of a choice from the new-word book.
std::string NewWordBookName();
// The default choice, a book the installation brings: type folder, book, lesson.
std::string DefaultBookType();
std::string DefaultBook();
std::string DefaultLesson();
std::string WordBookPackageUrl();
