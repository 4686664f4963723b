#pragma once
// The engine's content search paths: downloaded content and the current language's
// files are searched before the built-in English ones.

// Rebuilds the search paths. Searched first to last: downloaded current locale,
// downloaded English, built-in current locale, built-in English (the current locale's
// folders only when it is not English).
void refreshSearchPath();
// Remembers whether the downloaded content in the writable folder ("server/<locale>")
// is used instead of the packaged "download/<locale>" folders, then refreshes.
void useDownloadedContent(bool use);
bool isUsingDownloadedContent();
