// Client-chosen text in a log line: quoted, escaped to printable ASCII and cut short, so a
// client cannot write long lines or control characters into the log.
"use strict";
const limits = require("./limits");

function describe(value) {
  const text = String(value);
  const max = limits.maxLoggedTypeLength;
  const shown = JSON.stringify(text.slice(0, max))
    .replace(/[^\x20-\x7e]/g, (c) => `\\u${c.charCodeAt(0).toString(16).padStart(4, "0")}`);
  return text.length > max ? `${shown}... (${text.length} characters)` : shown;
}

// A warning that a flood would repeat: the first of each second is logged, then how many
// more came in that second.
function throttledWarning(text) {
  let more = 0;
  let timer = null;
  return (detail = "") => {
    if (timer) {
      more++;
      return;
    }
    console.warn(`realtime: ${text}${detail}`);
    timer = setTimeout(() => {
      timer = null;
      if (more > 0) console.warn(`realtime: ${text} (${more} more in that second)`);
      more = 0;
    }, 1000);
    timer.unref();
  };
}

module.exports = { describe, throttledWarning };
