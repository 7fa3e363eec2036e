# The controls part of the window layer: drawing context, list view, animation control
# and its clip reader. Included by CMakeLists.txt after the framework part.
target_sources(tolvane_gui PRIVATE
  cdc.cpp cdc.h
  cdc_handle.cpp cdc_handle.h
  paint_dc.cpp paint_dc.h
  list_view_types.h
  list_view_rows.cpp list_view_rows.h
  list_view_widget.cpp list_view_widget.h
  list_ctrl.cpp list_ctrl.h
  list_view_accessible.cpp list_view_accessible.h
  list_view_cell_accessible.cpp list_view_cell_accessible.h
  list_view_copy.cpp list_view_copy.h
  list_view_reader.cpp list_view_reader.h
  avi_rle8_decoder.cpp avi_rle8_decoder.h
  avi_clip.cpp avi_clip.h
  animate_ctrl_widget.cpp animate_ctrl_widget.h
  animate_ctrl.cpp animate_ctrl.h
)
