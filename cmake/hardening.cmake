# Hardening of optimised builds, as Debian builds its packages: checked string and
# memory calls (_FORTIFY_SOURCE needs optimisation) and relocations resolved and made
# read-only at start. Sanitizer builds go without: they check those calls themselves.
if(NOT TOLVANE_SANITIZE)
  add_compile_definitions($<$<CONFIG:Release,RelWithDebInfo,MinSizeRel>:_FORTIFY_SOURCE=2>)
  add_link_options(-Wl,-z,relro -Wl,-z,now)
endif()
