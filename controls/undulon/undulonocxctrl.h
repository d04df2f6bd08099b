#pragma once

// CUndulonOcxCtrl: the Undulon control object that hosts create through the
// component model. It answers the dispatch calls and keeps one waveform window
// over its whole client area.

#include "controls/undulon/undulonctrl.h"
#include "platform/dispatch.h"
#include "platform/window.h"

#include <QPointer>

#include <cstdint>
#include <string>

class CUndulonOcxCtrl : public Window, public DispatchObject<CUndulonOcxCtrl> {
    Q_OBJECT
public:
    explicit CUndulonOcxCtrl(QWidget* pParent = nullptr);

    static const DispatchTable<CUndulonOcxCtrl>& GetDispatchTable();

    CUndulonCtrl* GetWaveWindow() const { return m_pWave.data(); }

protected:
    void resizeEvent(QResizeEvent* pEvent) override;

private:
    void AboutBox();
    void SetBkColor(std::uint32_t clr);
    void OpenWaveFile(const std::string& strFileName);
    void SetWaveLineColor(std::uint32_t clr);
    void Play();
    void Clear();
    void Stop();
    std::int32_t GetClickTime();

    QPointer<CUndulonCtrl> m_pWave;
};
