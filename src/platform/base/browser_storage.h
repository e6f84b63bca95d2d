// The browser build's file system lives in memory; the data folder is
// mounted on the browser's own storage (IndexedDB) and copied there after
// each change, so that progress and settings outlive the page.
#pragma once

namespace platform {

/// Starts copying the stored folders to the browser's storage; a copy asked
/// for while one runs follows it. Browser build only.
void StoreInBrowser();

}  // namespace platform
