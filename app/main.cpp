#include "app/Program.h"

int main(int argc, char** argv) {
    return quillbox::runProgram(argc, argv);
}
