// Nothing of its own: the program only carries the precompiled header its kind shares.
