"""Builds the sample resource package the development backend serves (class C_Resources).

The package holds one text bundle of its own, so that installing it changes no text the game
shows: it proves the download, the unzip and the search path without taking over content.

    python3 server/backend/tools/make_sample_package.py OUT.zip VERSION
"""

import sys
import zipfile

LOCALES = ["en"]


def main():
    if len(sys.argv) != 3 or not sys.argv[2].isdigit():
        print(__doc__.strip().splitlines()[-1].strip(), file=sys.stderr)
        return 2
    out, version = sys.argv[1], int(sys.argv[2])
    with zipfile.ZipFile(out, "w", zipfile.ZIP_DEFLATED) as package:
        for locale in LOCALES:
            info = zipfile.ZipInfo("server/%s/text/serverPackage.strings" % locale, date_time=(2026, 1, 1, 0, 0, 0))
            info.compress_type = zipfile.ZIP_DEFLATED
            package.writestr(info, '"SERVER_PACKAGE_VERSION" = "%d";\n' % version)
    return 0


if __name__ == "__main__":
    sys.exit(main())
