// The library the broken platform plugin needs, kept where no loader looks.

int AbsentLibrary() {
    return 0;
}
