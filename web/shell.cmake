# Writes the page's shell with the font file in it, base64-encoded.
execute_process(COMMAND base64 -w0 ${FONT} OUTPUT_VARIABLE FONT COMMAND_ERROR_IS_FATAL ANY)
configure_file(${IN} ${OUT} @ONLY)
