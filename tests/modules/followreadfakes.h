#pragma once

// Stand-ins for follow-reading's microphone and page area: they write down what they
// are asked, so a test on a virtual clock can follow the cycle step by step.

#include "modules/common/followread.h"
#include "platform/fileio.h"

#include <string>
#include <vector>

class FakeFollowRecorder : public IFollowRecorder {
public:
    bool Start() override
    {
        calls.push_back("Start");
        return bWorks;
    }
    bool StopAndSave(const std::string& strPath) override
    {
        calls.push_back("Save");
        return bSaves && WriteFileAtomic(strPath, "RIFF");
    }
    void Cancel() override { calls.push_back("Cancel"); }
    std::string LastError() const override { return strError; }
    std::vector<std::string> calls;
    bool bWorks = true;
    bool bSaves = true;  // false: nothing was recorded
    std::string strError;
};

class FakeFollowView : public IFollowReadView {
public:
    void ShowRecord(const std::string& s) override { strRecord = s; }
    void CallRecordScript(const std::string& f, const std::string& a) override { scripts.push_back(f + "(" + a + ")"); }
    std::string strRecord;
    std::vector<std::string> scripts;
};
