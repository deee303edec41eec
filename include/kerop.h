/* kerop: axial analysis of one driven pile (capacity by nine design methods,
 * load-settlement by load transfer).
 *
 * Protocol of ZIVURE. The host writes, in the current working directory, a
 * text file names.dat of eight records: a version label (up to 12 characters),
 * three records the library passes over, then the names of the input data
 * file, the report to write, the plot data file to write and the CPT data file
 * (each up to 255 characters). It then calls ZIVURE(4). The library reads the
 * two data files and writes the report and the plot data file.
 *
 * ZIVURE returns 0 when the run completed, and 1 when an input check stopped it
 * (the report gives the reason) or when call_mode is not 4. Every call behaves
 * like the first call of a freshly loaded library.
 *
 * An input or output failure the run cannot handle (a file that cannot be
 * opened, a missing or malformed value, a count beyond its limit, a record that
 * cannot be written) does not return: the library prints a diagnostic naming
 * the failure, the file number and the file on standard error and ends the
 * process with the exit code listed in the README.
 */
#ifndef KEROP_H
#define KEROP_H

#ifdef __cplusplus
extern "C" {
#endif

int ZIVURE(int call_mode);

#ifdef __cplusplus
}
#endif

#endif /* KEROP_H */
