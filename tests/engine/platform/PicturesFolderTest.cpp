// Where the score card goes on the desktop: the pictures folder that XDG's user-dirs.dirs
// names, read as the desktop writes it, else ~/Pictures.
#include <gtest/gtest.h>

#include "engine/platform/PicturesFolder.h"

namespace {

// One user-dirs.dirs text and the folder it should give when the home is /home/ada.
struct UserDirsCase {
    const char* name;
    const char* text;
    const char* expected;  // nullptr: no answer from the file
};

// A usable line is quoted and either absolute or under $HOME, so "$HOME/Bilder" becomes
// /home/ada/Bilder. Everything else gives no answer, including a path that climbs out of the home
// with "..", and the home itself, which counts as no pictures folder.
TEST(PicturesFolder, UserDirsIsReadAsTheDesktopWritesIt) {
    const UserDirsCase cases[] = {
        {"home relative", "XDG_DESKTOP_DIR=\"$HOME/Desktop\"\nXDG_PICTURES_DIR=\"$HOME/Bilder\"\n",
         "/home/ada/Bilder"},
        {"absolute", "XDG_PICTURES_DIR=\"/data/photos\"", "/data/photos"},
        {"spaces and a comment",
         "# written by xdg-user-dirs-update\n  XDG_PICTURES_DIR=\"$HOME/My Pictures\"  \n",
         "/home/ada/My Pictures"},
        {"the last line wins", "XDG_PICTURES_DIR=\"$HOME/A\"\nXDG_PICTURES_DIR=\"$HOME/B\"",
         "/home/ada/B"},
        {"commented out", "#XDG_PICTURES_DIR=\"$HOME/Bilder\"", nullptr},
        {"the home itself means none", "XDG_PICTURES_DIR=\"$HOME/\"", nullptr},
        {"unquoted", "XDG_PICTURES_DIR=$HOME/Bilder", nullptr},
        {"relative", "XDG_PICTURES_DIR=\"Bilder\"", nullptr},
        {"another variable", "XDG_PICTURES_DIRS=\"$HOME/x\"", nullptr},
        {"leaving the home", "XDG_PICTURES_DIR=\"$HOME/../../etc\"", nullptr},
        {"empty", "", nullptr},
    };
    for (const UserDirsCase& c : cases) {
        // The home is passed in, so the result does not depend on who runs the test.
        const auto got = engine::PicturesDirFromUserDirs(c.text, "/home/ada");
        if (!c.expected) {
            EXPECT_FALSE(got) << c.name;
        } else {
            // Must be an assertion that stops the test, as the next line dereferences the
            // optional.
            ASSERT_TRUE(got) << c.name;
            EXPECT_EQ(got->string(), c.expected) << c.name;
        }
    }
}

}  // namespace
