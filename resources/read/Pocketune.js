// The small player placed in a lesson page: each function forwards to the same-named
// method of the player object, so the page's owner can drive it by name.

function Pocketune() { return document.getElementById('Pocketune'); }

function SetMediaFile(value) { var p = Pocketune(); if (p && p.SetMediaFile) p.SetMediaFile(value); }
function Play() { var p = Pocketune(); if (p && p.Play) p.Play(); }
function Pause() { var p = Pocketune(); if (p && p.Pause) p.Pause(); }
function Stop() { var p = Pocketune(); if (p && p.Stop) p.Stop(); }
function GetDuration() { var p = Pocketune(); return p && p.GetDuration ? p.GetDuration() : -1; }
function GetPosition() { var p = Pocketune(); return p && p.GetPosition ? p.GetPosition() : -1; }
function SetPosition(value) { var p = Pocketune(); if (p && p.SetPosition) p.SetPosition(Number(value)); }
function SetStartStopPosition(start, stop) {
  var p = Pocketune();
  if (p && p.SetStartStopPosition) p.SetStartStopPosition(Number(start), Number(stop));
}
