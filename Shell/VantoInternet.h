#pragma once

// Whether the program may use the Internet: the setting "AllowInternet" (absent means
// allowed). Vanto itself needs no Internet functions; the setup program's downloads ask this.
bool InternetAllowed();
