#pragma once

// The topics of the chooser's topic tab: 53 groups of subjects with 249 topics in all.
// Each topic is a lesson of its group's book in the topic folder, or, for the topics
// of the miscellaneous groups and a few others, a book of its own.

#include <map>
#include <string>
#include <vector>

struct TopicGroup {
    std::string strName;               // GBK
    std::vector<std::string> topics;   // GBK; a topic that is a book of its own ends in '*'
};

// The groups in number order.
const std::vector<TopicGroup>& TopicGroups();

// "group|topic" (both numbered from 0) -> "book|lesson", or the topic's own book name.
using TopicTable = std::map<std::string, std::string>;
TopicTable BuildTopicTable();
