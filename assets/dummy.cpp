// Holds the compiled-in pictures.
