/* A host written in C against the installed package: writes names.dat for the
 * files named on the command line, calls ZIVURE(4) and exits with its status. */
#include <stdio.h>

#include <kerop.h>

int main(int argc, char** argv) {
    if (argc != 5) {
        fprintf(stderr, "usage: c_host INPUT_FILE REPORT_FILE PLOT_FILE CPT_FILE\n");
        return 64;
    }
    FILE* names = fopen("names.dat", "wb");
    if (names == NULL) return 73;
    fprintf(names, "%-12s\r\n\r\n\r\n\r\n", "1.0");
    for (int i = 1; i < argc; ++i) fprintf(names, "%s\r\n", argv[i]);
    if (fclose(names) != 0) return 73;
    return ZIVURE(4);
}
