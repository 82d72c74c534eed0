#pragma once

// The program's entry and root object: prepares the process, restores a session and opens the window.
class VelmoraApp {
public:
    static int run(int argc, char *argv[]);
};
