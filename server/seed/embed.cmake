# Writes the seed JSON into a C++ source as one raw string.
file(READ ${IN} content)
file(WRITE ${OUT} "// Generated from server/seed/seed.json; do not edit.\nextern const char* const kGiostraSeedJson;\nconst char* const kGiostraSeedJson = R\"GIOSTRA_SEED(${content})GIOSTRA_SEED\";\n")
