// The follow-reading area of the dialogue page and the reading and listening
// dialogs: the recording's progress bar and the waveform control that shows and
// plays the recording.

function RecordProgressCell() { return document.getElementById('RecordProgress'); }

function AddProgressWidth(value) {
  var cell = RecordProgressCell();
  if (!cell) return;
  var width = parseInt(cell.width || cell.style.width || '1', 10) || 1;
  cell.width = width + Number(value);
  cell.style.width = cell.width + 'px';
}

function SetProgressWidth(value) {
  var cell = RecordProgressCell();
  if (!cell) return;
  cell.width = Number(value);
  cell.style.width = cell.width + 'px';
}

function Waveform() { return document.getElementById('Undulon'); }

function OpenWaveFile(value) { var w = Waveform(); if (w && w.OpenWaveFile) w.OpenWaveFile(value); }
function SetBkColor(value) { var w = Waveform(); if (w && w.SetBkColor) w.SetBkColor(Number(value)); }
function SetWaveLineColor(value) { var w = Waveform(); if (w && w.SetWaveLineColor) w.SetWaveLineColor(Number(value)); }
function Play() { var w = Waveform(); if (w && w.Play) w.Play(); }
function Stop() { var w = Waveform(); if (w && w.Stop) w.Stop(); }
