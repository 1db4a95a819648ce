// The help texts of zpk: one a command, and the general one.
#include <cstring>

#include "ZpkOptions.h"

namespace zpk {
namespace {

struct CommandHelp {
    const char* name;
    const char* text;
};

const CommandHelp kHelp[] = {
    {"list",
     "usage: zpk list PACK\n"
     "\n"
     "Prints one member of PACK a line: its name (\"\\\" between folders), its uncompressed\n"
     "size and its compressed size, separated by tabs. Names are shown in the terminal's\n"
     "encoding; control characters, and characters the terminal's encoding cannot show, are\n"
     "written as \\xNN (the byte in Windows-1252).\n"},
    {"info",
     "usage: zpk info PACK\n"
     "\n"
     "Prints the member count of PACK, its creation time (the raw value and the UTC date and\n"
     "time), its checksum's low half (unsigned) and high half (signed) as the catalog prints\n"
     "them, and its trailer offset.\n"},
    {"pack",
     "usage: zpk pack FOLDER PACK [--zlib] [--time T] [--threads N] [--timings]\n"
     "\n"
     "Packs every file below FOLDER into PACK, as Brisko's \"Create ZPK file\" does: each\n"
     "folder's entries in byte order of their names, names beginning with \".\" left out. File\n"
     "names are stored in the game's code page, Windows-1252; a name it cannot hold is\n"
     "refused. An old PACK is replaced only when the new one is complete. The same folder\n"
     "packed with the same creation time gives the same pack, byte for byte.\n"
     "\n"
     "  --zlib        compress as zlib's compress2 at level 9 does (slower; by default the\n"
     "                members are made with libdeflate, in the same format, no larger)\n"
     "  --time T      the creation time, which seeds the checksum: the count of\n"
     "                100-nanosecond intervals since 1601 that packs store, or an ISO 8601\n"
     "                UTC time such as 2024-05-01T12:00:00Z (default: SOURCE_DATE_EPOCH,\n"
     "                seconds since 1970, when it is set; else now)\n"
     "  --threads N   compress on N threads (default: one per core)\n"
     "  --timings     print where the time went\n"},
    {"extract",
     "usage: zpk extract PACK FOLDER [--replace] [--threads N]\n"
     "\n"
     "Writes every member of PACK into FOLDER under its relative path (names in UTF-8) and\n"
     "checks the tables written against the pack's checksum; prints \"Checksum failed.\" and\n"
     "exits with 1 when they do not match. FOLDER must be missing or empty, unless --replace is\n"
     "given: then everything in it is deleted first. FOLDER is never a symbolic link, the root\n"
     "folder or a folder holding PACK. A pack whose member names would write outside FOLDER is\n"
     "refused as a whole, and FOLDER is left as it was. A member without data (its compression\n"
     "failed when the pack was written) is named and left out, every other member is written,\n"
     "and the command fails at the end; any other failure removes what was written.\n"
     "\n"
     "  --replace     empty FOLDER first\n"
     "  --threads N   extract on N threads (default: one per core)\n"},
    {"verify",
     "usage: zpk verify PACK [--expect LOW HIGH | --catalog FILE] [--checksum-only]\n"
     "\n"
     "Checks that every member of PACK inflates to its recorded size and that the pack is laid\n"
     "out as the writer lays it out (members back to back in directory order, the trailer\n"
     "right behind them, nothing after it), printing one line per problem. Then recomputes the\n"
     "checksum of PACK's tables and compares it with the checksum stored in the pack and with\n"
     "the expected value: by default the stored one; LOW (unsigned) and HIGH (signed) as the\n"
     "catalog prints them; or the slot of PACK's file name in the catalog FILE. Prints the\n"
     "outcome; exits with 0 only when no problem was found and the outcome is \"Check matched\n"
     "file and passed in value.\", with 1 otherwise.\n"
     "\n"
     "  --checksum-only  compare the checksum alone, as Brisko's \"Check Sum\" does\n"},
    {"build",
     "usage: zpk build ROOT [--catalog FILE] [--zlib] [--time T] [--threads N]\n"
     "       zpk build [--root ROOT] ...\n"
     "\n"
     "Rebuilds the pack of every scenario of the game, as Brisko's \"Build ZPK\" does, from the\n"
     "data tree ROOT (it holds \"Scenarios/\" and \"Data Files/\"): copies the common tables of\n"
     "\"Data Files/\" into each scenario, deletes every file whose path holds none of \".csv\",\n"
     "\".ini\" and \".txt\", packs the scenario folder beside its old pack and removes the\n"
     "copies again; then writes the checksums of all packs to ROOT/catalog.txt. Prints one line\n"
     "per scenario, tab-separated: its pack's name, members, size of the members, size of the\n"
     "pack and the checksum's low and high halves, or \"Error\" and why it was not built (its\n"
     "old pack stays then); then \"catalog\" and the catalog's path. Exits with 0 when\n"
     "every scenario was built, 1 when some were not, 2 when a file error ended the build (no\n"
     "catalog is written then). Ctrl+C stops it after the scenario at hand, without a catalog.\n"
     "The same tree built with the same creation time gives the same packs and catalog.\n"
     "\n"
     "  --root ROOT     the data tree, instead of the operand; without either, the folder\n"
     "                  that the BRISKO_ROOT environment variable names, as for Brisko\n"
     "  --catalog FILE  write the catalog to FILE instead\n"
     "  --zlib          compress as zlib's compress2 at level 9 does\n"
     "  --time T        the creation time of every pack, as for zpk pack (default:\n"
     "                  SOURCE_DATE_EPOCH when it is set; else the time each is written)\n"
     "  --threads N     compress on N threads (default: one per core)\n"},
};

const char kGeneralHelp[] =
    "usage: zpk COMMAND ARGUMENTS...\n"
    "\n"
    "Lists, packs, extracts and verifies .zpk scenario packs.\n"
    "\n"
    "  zpk list PACK                        the members of PACK\n"
    "  zpk info PACK                        member count, creation time, checksum, trailer\n"
    "  zpk pack FOLDER PACK                 pack every file below FOLDER into PACK\n"
    "  zpk extract PACK FOLDER [--replace]  write every member into FOLDER, check the tables\n"
    "  zpk verify PACK [--expect LOW HIGH]  check the members, the layout and the checksum\n"
    "  zpk verify PACK --catalog FILE       ... against the pack's slot in a catalog\n"
    "  zpk build ROOT [--catalog FILE]      rebuild every scenario pack and the catalog\n"
    "  zpk help COMMAND, zpk COMMAND --help the options of a command\n"
    "  zpk --version\n"
    "\n"
    "Exit status: 0 success, 1 checksum mismatch, damaged pack or scenario not built, 2 usage\n"
    "or file error.\n";

}  // namespace

const char* HelpText(const std::string& command) {
    for (const CommandHelp& help : kHelp) {
        if (command == help.name) return help.text;
    }
    return kGeneralHelp;
}

}  // namespace zpk
