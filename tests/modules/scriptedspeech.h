#pragma once

// The text-to-speech control as the module pages and dialogs call it, by dispatch id:
// it writes down what it is asked to say and to do, and hands out the events a test
// queues. Bound as a hosted control, a CVoxtrelCtrl wrapper reaches it.

#include "platform/dispatch.h"

#include <QWidget>

#include <cstdint>
#include <deque>
#include <string>
#include <vector>

class ScriptedSpeech : public QWidget, public ::Dispatch {
public:
    explicit ScriptedSpeech(QWidget* pParent) : QWidget(pParent) {}

    DISPID GetIDsOfNames(std::string_view) const override { return DISPID_UNKNOWN; }
    std::vector<DispatchMember> GetMembers() const override { return {}; }
    HRESULT Invoke(DISPID id, unsigned, const std::vector<Variant>& args, Variant* pResult) override
    {
        Variant result(true);
        switch (id) {
        case 3: m_spoken.push_back(args.at(0).ToString()); break;
        case 4: ++m_nStops; break;
        case 9: m_calls.push_back("male"); break;
        case 10: m_calls.push_back("female"); break;
        case 21: m_nNotifyWindow = args.at(0).ToInt32(); break;
        case 22:
            result = Variant(!m_events.empty());
            if (!m_events.empty()) {
                m_current = m_events.front();
                m_events.pop_front();
            }
            break;
        case 23: result = Variant(static_cast<std::int32_t>(m_current.nKind)); break;
        case 24: result = Variant(m_current.nKind == 5); break;
        case 25: result = Variant(static_cast<std::int32_t>(m_current.nStart)); break;
        case 26: result = Variant(static_cast<std::int32_t>(m_current.nEnd)); break;
        default: break;
        }
        if (pResult)
            *pResult = result;
        return S_OK;
    }

    struct Event {
        int nKind = 0, nStart = 0, nEnd = 0;
    };
    std::deque<Event> m_events;
    Event m_current;
    std::vector<std::string> m_spoken;  // GBK, in order
    std::vector<std::string> m_calls;   // the English voices chosen: "male", "female"
    int m_nStops = 0;
    std::int64_t m_nNotifyWindow = 0;   // the window of SetNotifyWindowMessage
};
