# Writes the page's script: its parts (IN, a list) joined in the order given.
set(script "")
foreach(part IN LISTS IN)
    file(READ ${part} text)
    string(APPEND script "${text}")
endforeach()
file(WRITE ${OUT} "${script}")
