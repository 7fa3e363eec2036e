# The application framework and window layer over Qt 6 Widgets: app object, windows and
# their message path, message maps, dialogs from templates, the built-in controls,
# menus, message boxes, resources and the pump. Added to tolvane_gui.
target_sources(tolvane_gui PRIVATE
  accessible_events.cpp accessible_events.h
  accessible_factory.cpp accessible_factory.h
  app_main.cpp
  break_anywhere.cpp break_anywhere.h
  button.cpp button.h
  button_window.cpp button_window.h
  clipboard.cpp clipboard.h
  cmd_target.cpp cmd_target.h
  control_label.cpp control_label.h
  cstring.cpp cstring.h
  data_exchange.cpp data_exchange.h
  desktop_identity.cpp desktop_identity.h
  dialog.cpp dialog.h
  dialog_keyboard.cpp
  dialog_template.cpp dialog_template.h
  dialog_units.cpp dialog_units.h
  dialog_widget.cpp dialog_widget.h
  display_guard.cpp display_guard.h
  edit.cpp edit.h
  edit_accessible.cpp edit_accessible.h
  edit_window.cpp edit_window.h
  group_box_widget.cpp group_box_widget.h
  ico_reader.cpp ico_reader.h
  icon.cpp icon.h
  input_filter.cpp input_filter.h
  key_input.cpp key_input.h
  keyboard_move.cpp keyboard_move.h
  menu.cpp menu.h
  message_box.cpp message_box.h
  message_pump.cpp message_pump.h
  mnemonic_text.cpp mnemonic_text.h
  modal_responder.cpp modal_responder.h
  raw_resource.cpp raw_resource.h
  static_ctrl.cpp static_ctrl.h
  static_window.cpp static_window.h
  string_table.cpp string_table.h
  usage_check.cpp usage_check.h
  user_input.cpp user_input.h
  win_app.cpp win_app.h
  window_accessible.cpp window_accessible.h
  window_class_registry.cpp window_class_registry.h
  window_handle.cpp window_handle.h
  wnd.cpp wnd.h
  draw_item_struct.h
  message_map.h
  nmhdr.h
  resource_registry.h
  win_gui_types.h
  win_messages.h
  win_styles.h
)
